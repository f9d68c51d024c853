// The names of a company's backups, and keeping only the newest of them.
// An archive is named by the company and the local time it was taken:
// "TEST-TRADING-CO-20250105-143012.tar.gz", with "-2", "-3" ... before the
// ".tar.gz" for a second or third taken within the same second. It is
// written as that name and ".part" and renamed once it is complete, so an
// archive of that name is always whole.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace daybook {

inline constexpr std::string_view kArchiveExtension = ".tar.gz";
inline constexpr std::string_view kPartExtension = ".part";

// The company's part of the name: its letters and digits, every other run
// of characters one "-" ("TEST TRADING CO." is "TEST-TRADING-CO"); "COMPANY"
// when that leaves nothing.
std::string archive_stem(std::string_view company_name);
// "<stem>-YYYYMMDD-HHMMSS", and "-N" for a sequence number above 1.
std::string archive_base_name(std::string_view stem, const LocalTime& taken, int sequence);

// An archive of the company, by its name: when it was taken and its number
// within that second. Nothing for any other name (another company's, a
// ".part" being written, any other file).
struct ArchiveStamp {
    std::string taken;   // "YYYYMMDD-HHMMSS"
    int sequence = 1;
    auto operator<=>(const ArchiveStamp&) const = default;
};
std::optional<ArchiveStamp> archive_stamp(std::string_view stem, std::string_view file_name);
// Whether the name is that of an archive of any company, whole or still
// being written: such files are never themselves backed up.
bool looks_like_archive(std::string_view file_name);

// The company's archives in the folder, newest first.
std::vector<std::string> company_archives(const std::string& folder, std::string_view stem);
// Removes all but the newest `keep` of them; returns the names removed.
std::vector<std::string> keep_newest_archives(const std::string& folder, std::string_view stem, int keep);

}  // namespace daybook
