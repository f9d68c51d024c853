// Naming a company's archives, and keeping the newest.
#include "backup/archive_names.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/file_tree.h"
#include "platform/folders.h"
#include "platform/host_file.h"
#include "platform/random_file.h"

namespace daybook {

namespace {

// Makes archive names from a company's name, the time and a sequence number, and reads such names
// back to find, order and thin out a company's archives. archive_base_name and stamp_of are two
// halves of one format and must change together, since a name that stamp_of cannot read is neither
// listed nor deleted. keep_newest_archives relies on company_archives putting the newest first.
bool is_letter_or_digit(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

bool all_digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "YYYYMMDD-HHMMSS" and the sequence from what follows a stem and its "-".
std::optional<ArchiveStamp> stamp_of(std::string_view rest) {
    // The length is tested first, so that the fixed positions after it lie inside the text.
    if (rest.size() < 15 || !all_digits(rest.substr(0, 8)) || rest[8] != '-' || !all_digits(rest.substr(9, 6))) {
        return std::nullopt;
    }
    ArchiveStamp stamp{std::string(rest.substr(0, 15)), 1};
    rest.remove_prefix(15);
    if (rest.empty()) return stamp;
    // At most "-" and five digits, so std::stoi cannot overflow. all_digits refuses an empty text,
    // which also guarantees that rest[1] exists.
    if (rest[0] != '-' || !all_digits(rest.substr(1)) || rest.size() > 6 || rest[1] == '0') return std::nullopt;
    stamp.sequence = std::stoi(std::string(rest.substr(1)));
    // "-1" is refused because the first archive of a second carries no sequence; each stamp and
    // sequence thus has a single spelling.
    return stamp.sequence >= 2 ? std::optional(stamp) : std::nullopt;
}

}  // namespace

std::string archive_stem(std::string_view company_name) {
    std::string stem;
    for (char c : company_name) {
        if (is_letter_or_digit(c)) stem += c;
        else if (!stem.empty() && stem.back() != '-') stem += '-';
    }
    while (!stem.empty() && stem.back() == '-') stem.pop_back();
    return stem.empty() ? "COMPANY" : stem;
}

std::string archive_base_name(std::string_view stem, const LocalTime& taken, int sequence) {
    char stamp[32];
    // The zero padding keeps the stamp at the 15 characters stamp_of expects: 5 January 2025 at
    // 14:30:12 gives "-20250105-143012".
    std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d", taken.date.year, taken.date.month, taken.date.day,
                  taken.hour, taken.minute, taken.second);
    std::string name = std::string(stem) + stamp;
    if (sequence > 1) name += "-" + std::to_string(sequence);
    return name;
}

std::optional<ArchiveStamp> archive_stamp(std::string_view stem, std::string_view file_name) {
    if (!file_name.ends_with(kArchiveExtension)) return std::nullopt;
    file_name.remove_suffix(kArchiveExtension.size());
    // The "-" must follow the stem directly, so "ACME" does not claim the archives of "ACMEX".
    // Those of "ACME-WEST" pass here but fail in stamp_of, where "WEST-..." is not a date.
    if (!file_name.starts_with(stem) || file_name.size() <= stem.size() || file_name[stem.size()] != '-') return std::nullopt;
    return stamp_of(file_name.substr(stem.size() + 1));
}

bool looks_like_archive(std::string_view file_name) {
    // Names that still carry the part extension count as archives here, while archive_stamp does
    // not accept them.
    if (file_name.ends_with(kPartExtension)) file_name.remove_suffix(kPartExtension.size());
    if (!file_name.ends_with(kArchiveExtension)) return false;
    file_name.remove_suffix(kArchiveExtension.size());
    // The stamp is the last part or the one before the sequence: try each "-".
    for (std::size_t dash = file_name.find('-'); dash != std::string_view::npos; dash = file_name.find('-', dash + 1)) {
        if (stamp_of(file_name.substr(dash + 1))) return true;
    }
    return false;
}

std::vector<std::string> company_archives(const std::string& folder, std::string_view stem) {
    std::vector<std::pair<ArchiveStamp, std::string>> found;
    for (const FolderEntry& entry : folder_entries(folder)) {
        if (entry.kind != FolderEntry::Kind::kFile) continue;
        if (std::optional<ArchiveStamp> stamp = archive_stamp(stem, entry.name)) found.emplace_back(*stamp, entry.name);
    }
    // Newest first; keep_newest_archives deletes from the far end of this order, so reversing it
    // would delete the newest archives.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> names;
    for (auto& [stamp, name] : found) names.push_back(std::move(name));
    return names;
}

std::vector<std::string> keep_newest_archives(const std::string& folder, std::string_view stem, int keep) {
    std::vector<std::string> archives = company_archives(folder, stem);
    std::vector<std::string> removed;
    // With five archives and keep at 3, those at 3 and 4 are deleted. A negative keep counts as 0,
    // which deletes every archive of the company.
    for (std::size_t i = static_cast<std::size_t>(std::max(keep, 0)); i < archives.size(); ++i) {
        delete_host_file(folder + "/" + archives[i]);
        removed.push_back(archives[i]);
    }
    // One sync after all the deletions covers them together, and it is skipped when nothing was
    // deleted.
    if (!removed.empty()) sync_folder(folder);
    return removed;
}

}  // namespace daybook
