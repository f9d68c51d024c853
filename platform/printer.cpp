// The spooling printer. It opens its destination on the first byte, so a
// program that prints nothing leaves no trace.
#include "platform/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include "platform/run_time_error.h"

namespace daybook {

SpoolPrinter::SpoolPrinter(std::string destination)
    : destination_(std::move(destination)), held_(HeldOutputSlot::kPrinter, kHeldBytes, [this](int error) {
          throw RunTimeError(error_code_from_errno(error), "printer " + destination_);
      }) {}

SpoolPrinter::~SpoolPrinter() {
    try {
        flush();
    } catch (const RunTimeError&) {
        // Too late to report: the program has ended, or is ending by an error of its own.
    }
    if (pipe_) {
        pclose(pipe_);
    } else if (fd_ >= 0) {
        ::close(fd_);
    }
}

void SpoolPrinter::open() {
    if (!destination_.empty() && destination_[0] == '|') {
        // The command is the installation's own printer setting, never outside input.
        // A spooler that stops reading must not end the suite by a signal,
        // with the keyboard left raw: the write fails and is reported.
        std::signal(SIGPIPE, SIG_IGN);
        pipe_ = popen(destination_.c_str() + 1, "w");
        if (pipe_) fd_ = fileno(pipe_);
    } else {
        fd_ = ::open(destination_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    }
    if (fd_ < 0) throw RunTimeError(kDeviceIoError, "printer " + destination_);
    held_.send_to(fd_);
    send_held_output_on_fatal_signals();
}

void SpoolPrinter::write(std::string_view bytes) {
    if (fd_ < 0) open();
    held_.write(bytes);
}

void SpoolPrinter::flush() { held_.flush(); }

}  // namespace daybook
