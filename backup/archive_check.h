// Opening a backup archive and checking it whole against its manifest,
// before anything is believed of it: the read-back of every backup and the
// first step of every restore. The archive's members are its top folder's
// MANIFEST, then the company's files under the top folder's "books/":
//
//   TEST-TRADING-CO-20250105-143012/MANIFEST
//   TEST-TRADING-CO-20250105-143012/books/STATUS
//   TEST-TRADING-CO-20250105-143012/books/drive-D/STRAN
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "backup/manifest.h"
#include "backup/tar_gz.h"

namespace daybook {

inline constexpr std::string_view kManifestMember = "MANIFEST";
inline constexpr std::string_view kBooksFolder = "books";

// Why an archive cannot be taken, in words: damaged, cut, a member missing
// or of another content than the manifest's, or not a backup at all.
class ArchiveRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CheckedArchive {
    Manifest manifest;
    // The company's files in the manifest's order, each path relative to
    // the company ("drive-D/STRAN") and its bytes checked.
    std::vector<TarMember> files;
};

// The members as a backup writes them: the manifest first, then the files.
std::vector<TarMember> archive_members(const std::string& top, const std::string& manifest_text,
                                       std::vector<TarMember> files);

// Every member read, and every file's size and SHA-256 compared with the
// manifest; every file the manifest lists there exactly once, and nothing
// else. Throws ArchiveRefused.
CheckedArchive check_archive(std::string_view archive);

}  // namespace daybook
