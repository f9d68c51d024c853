// Texts of the run-time error codes and the errno mapping.
#include "platform/run_time_error.h"

#include <cerrno>
#include <map>

namespace daybook {

std::string error_text(int code) {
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
    return it == texts.end() ? "Unprintable error" : it->second;
}

static std::string compose(int code, const std::string& subject) {
    std::string text = error_text(code) + " (error " + std::to_string(code) + ")";
    if (!subject.empty()) text += ": " + subject;
    return text;
}

RunTimeError::RunTimeError(int code, std::string subject)
    : std::runtime_error(compose(code, subject)), code_(code), subject_(std::move(subject)) {}

int error_code_from_errno(int err) {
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
