// Texts of the run-time error codes and the errno mapping.
#include "platform/run_time_error.h"

#include <cerrno>
#include <map>
#include <string_view>

namespace daybook {

std::string error_text(int code) {
    // Built once, on the first call, and shared by later ones.
    static const std::map<int, std::string> texts = {
        {kIllegalFunctionCall, "Illegal function call"},
        {kOverflow, "Overflow"},
        {kBadFileNumber, "Bad file number"},
        {kFileNotFound, "File not found"},
        {kFileAlreadyOpen, "File already open"},
        {kDeviceIoError, "Device I/O error"},
        {kFileAlreadyExists, "File already exists"},
        {kDiskFull, "Disk full"},
        {kInputPastEnd, "Input past end"},
        {kBadRecordNumber, "Bad record number"},
        {kBadFileName, "Bad file name"},
        {kPermissionDenied, "Permission denied"},
        {kDiskNotReady, "Disk not ready"},
        {kPathFileAccessError, "Path/File access error"},
        {kPathNotFound, "Path not found"},
        {kCorruptChain, "Damaged record chain"},
    };
    auto it = texts.find(code);
    // An unlisted code still gets a text, so building an error never fails for want of one.
    return it == texts.end() ? "Unprintable error" : it->second;
}

// Code 53 with the subject "LEDGER" gives "File not found (error 53): LEDGER"; an empty subject
// leaves off the colon too.
static std::string compose(int code, const std::string& subject) {
    std::string text = error_text(code) + " (error " + std::to_string(code) + ")";
    if (!subject.empty()) text += ": " + subject;
    return text;
}

// The folder and name of a source file, without the build's own path.
static std::string last_two_parts(std::string_view path) {
    const std::size_t last = path.find_last_of('/');
    // With no slash, or only a leading one, the path is returned whole. The test for 0 also keeps
    // last - 1 below from wrapping round.
    if (last == std::string_view::npos || last == 0) return std::string(path);
    // For "/src/platform/random_file.cpp" the slashes found are at 13 and 4, so
    // "platform/random_file.cpp" remains.
    const std::size_t before = path.find_last_of('/', last - 1);
    return std::string(before == std::string_view::npos ? path : path.substr(before + 1));
}

// The base class is initialised first, so compose reads the subject before it is moved into
// subject_.
RunTimeError::RunTimeError(int code, std::string subject, std::source_location where)
    : std::runtime_error(compose(code, subject)),
      code_(code),
      subject_(std::move(subject)),
      line_(static_cast<int>(where.line())),
      source_file_(last_two_parts(where.file_name())) {}

int error_code_from_errno(int err) {
    // Values not listed here, 0 included, fall to kPathFileAccessError.
    switch (err) {
        case ENOENT: return kFileNotFound;
        case ENOTDIR: return kPathNotFound;
        case ENOSPC:
        case EDQUOT: return kDiskFull;
        case EACCES:
        case EPERM:
        case EROFS: return kPermissionDenied;
        case EIO:
        case EPIPE: return kDeviceIoError;
        case ENXIO:
        case ENODEV: return kDiskNotReady;
        case ENAMETOOLONG: return kBadFileName;
        default: return kPathFileAccessError;
    }
}

}  // namespace daybook
