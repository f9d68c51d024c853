// The manifest of a backup: a text member of the archive that names the
// archive's form, the suite that made it, the company and the moment, the
// drive folders, and every file with its size and SHA-256. A restore
// believes nothing of an archive the manifest does not vouch for, and the
// manifest vouches for itself with its last line:
//
//   daybook backup 1
//   suite v3.25
//   company TEST TRADING CO
//   taken 2025-01-05 14:30:12
//   drive D drive-D
//   file 26 3a5f...e1 STATUS
//   file 11520 9b04...7c drive-D/STRAN
//   end 2 <SHA-256 of every line before this one>
//
// A drive line names each drive letter whose folder is not the
// installation's, and the folder its files are kept under. File paths are
// relative to the company ("drive-D/STRAN"), '/' between folders; a path
// is the rest of its line, so it may hold blanks but never a line end.
#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace daybook {

inline constexpr int kBackupFormat = 1;

struct ManifestFile {
    std::string path;
    std::uint64_t size = 0;
    std::string sha256;   // 64 lower-case hex digits
    bool operator==(const ManifestFile&) const = default;
};

struct ManifestDrive {
    char letter = 'C';
    std::string folder;   // "drive-D"
    bool operator==(const ManifestDrive&) const = default;
};

struct Manifest {
    int format = kBackupFormat;
    std::string suite;     // the version label, "v3.25"
    std::string company;
    std::string taken;     // "2025-01-05 14:30:12", local time
    std::vector<ManifestDrive> drives;
    std::vector<ManifestFile> files;
    bool operator==(const Manifest&) const = default;
};

// What is wrong with a manifest as read, in words.
class ManifestRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string encode_manifest(const Manifest& manifest);
// The manifest of the text, every line checked: its form, each field, a
// path that stays inside the company (relative, no "." or ".." part, no
// empty part), no path twice, and the end line's count and checksum.
Manifest parse_manifest(std::string_view text);

// Whether a relative path stays inside the folder it is taken from.
bool is_safe_relative_path(std::string_view path);

}  // namespace daybook
