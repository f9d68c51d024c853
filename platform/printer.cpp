// The spooling printer. It opens its destination on the first byte, so a
// program that prints nothing leaves no trace.
#include "platform/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/held_output.h"
#include "platform/run_time_error.h"

namespace daybook {

SpoolPrinter::SpoolPrinter(std::string destination) : destination_(std::move(destination)) {}

SpoolPrinter::~SpoolPrinter() {
    try {
        flush();
    } catch (const RunTimeError&) {
        // Too late to report: the program has ended, or is ending by an error of its own.
    }
    release_held_output(HeldOutputSlot::kPrinter, held_.get());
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
    hold_output(HeldOutputSlot::kPrinter, held_.get(), &held_size_, fd_);
    send_held_output_on_fatal_signals();
}

void SpoolPrinter::write(std::string_view bytes) {
    if (fd_ < 0) open();
    if (held_size_ + bytes.size() > kHeldBytes) flush();
    if (bytes.size() >= kHeldBytes) {
        send(bytes.data(), bytes.size());
        return;
    }
    std::memcpy(held_.get() + held_size_, bytes.data(), bytes.size());
    held_size_ += bytes.size();
}

void SpoolPrinter::flush() {
    const std::size_t size = held_size_;
    held_size_ = 0;
    send(held_.get(), size);
}

void SpoolPrinter::send(const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(fd_, data + done, size - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            throw RunTimeError(error_code_from_errno(errno), "printer " + destination_);
        }
        done += static_cast<std::size_t>(put);
    }
}

}  // namespace daybook
