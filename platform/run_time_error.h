// Run-time errors with the codes of the original BASIC run time (53 file
// not found, 61 disk full, ...). Any failure of the operating system is
// raised as one; the chain runner reports it and ends the suite. Each error
// carries the source line that raised it, which the programs that trap
// errors show as their "LINE NO".
#pragma once
#include <source_location>
#include <stdexcept>
#include <string>

namespace daybook {

enum ErrorCode : int {
    kIllegalFunctionCall = 5,
    kOverflow = 6,
    kBadFileNumber = 52,
    kFileNotFound = 53,
    kFileAlreadyOpen = 55,
    kDeviceIoError = 57,
    kFileAlreadyExists = 58,
    kDiskFull = 61,
    kInputPastEnd = 62,
    kBadRecordNumber = 63,
    kBadFileName = 64,
    kPermissionDenied = 70,
    kDiskNotReady = 71,
    kPathFileAccessError = 75,
    kPathNotFound = 76,
    kCorruptChain = 100,   // our own: a linked chain that loops or leaves its file
};

// The run time's own text for a code ("File not found").
std::string error_text(int code);

class RunTimeError : public std::runtime_error {
public:
    // `where` defaults to the statement that constructs the error: the
    // throw itself.
    RunTimeError(int code, std::string subject, std::source_location where = std::source_location::current());
    int code() const { return code_; }
    const std::string& subject() const { return subject_; }
    // The source line that raised the error, and its file as the last two
    // parts of its path ("platform/random_file.cpp").
    int line() const { return line_; }
    const std::string& source_file() const { return source_file_; }

private:
    int code_;
    std::string subject_;
    int line_;
    std::string source_file_;
};

// Maps an errno value from a failed file operation to the nearest code.
int error_code_from_errno(int err);

// Raised when the keys run out: standard input ended, or a test script is spent.
class InputEnded : public std::runtime_error {
public:
    explicit InputEnded(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace daybook
