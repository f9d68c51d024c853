// The spooling printer. It opens its destination on the first byte, so a
// program that prints nothing leaves no trace.
#include "platform/printer.h"

#include <cerrno>
#include <csignal>

#include "platform/run_time_error.h"

namespace daybook {

SpoolPrinter::SpoolPrinter(std::string destination) : destination_(std::move(destination)) {}

SpoolPrinter::~SpoolPrinter() {
    if (!stream_) return;
    if (is_pipe_) pclose(stream_); else std::fclose(stream_);
}

void SpoolPrinter::open() {
    if (!destination_.empty() && destination_[0] == '|') {
        // The command is the installation's own printer setting, never outside input.
        // A spooler that stops reading must not end the suite by a signal,
        // with the keyboard left raw: the write fails and is reported.
        std::signal(SIGPIPE, SIG_IGN);
        stream_ = popen(destination_.c_str() + 1, "w");
        is_pipe_ = true;
    } else {
        stream_ = std::fopen(destination_.c_str(), "ab");
    }
    if (!stream_) throw RunTimeError(kDeviceIoError, "printer " + destination_);
}

void SpoolPrinter::write(std::string_view bytes) {
    if (!stream_) open();
    // The bytes leave the buffer at the flush, so that is where a full disk
    // or a closed pipe shows.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size() || std::fflush(stream_) != 0)
        throw RunTimeError(error_code_from_errno(errno), "printer " + destination_);
}

}  // namespace daybook
