// Checking an archive against its manifest.
#include "backup/archive_check.h"

#include <map>

#include "backup/sha256.h"

namespace daybook {

namespace {

// The archive's top folder and the rest of a member's path.
std::pair<std::string, std::string> split_top(const std::string& path) {
    const std::size_t slash = path.find('/');
    // A path without "/" has an empty rest, which can never equal MANIFEST, so check_archive
    // refuses an archive that starts with one.
    if (slash == std::string::npos) return {path, ""};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

std::string listed_few(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < 5; ++i) text += (i ? ", " : "") + names[i];
    // Seven names give the first five and then " and 2 more".
    if (names.size() > 5) text += " and " + std::to_string(names.size() - 5) + " more";
    return text;
}

}  // namespace

std::vector<TarMember> archive_members(const std::string& top, const std::string& manifest_text,
                                       std::vector<TarMember> files) {
    std::vector<TarMember> members;
    members.reserve(files.size() + 1);
    TarMember manifest{top + "/" + std::string(kManifestMember), manifest_text};
    // Takes the first file's time, and must do so before the loop below moves the files away. With
    // no files the member keeps its default time.
    if (!files.empty()) manifest.modified = files.front().modified;
    // The manifest has to be the first member, as check_archive looks for it there and nowhere
    // else.
    members.push_back(std::move(manifest));
    for (TarMember& file : files) {
        file.path = top + "/" + std::string(kBooksFolder) + "/" + file.path;
        members.push_back(std::move(file));
    }
    return members;
}

CheckedArchive check_archive(std::string_view archive) {
    std::vector<TarMember> members;
    try {
        members = read_tar_gz(archive);
    } catch (const TarDamaged& damaged) {
        throw ArchiveRefused(std::string("the archive is damaged or cut short (") + damaged.what() + ")");
    }
    if (members.empty()) throw ArchiveRefused("the archive holds nothing");
    const auto [top, first] = split_top(members.front().path);
    // The top folder's name comes from the archive itself, so it must pass as a relative path
    // before the other members are measured against it.
    if (first != kManifestMember || !members.front().regular || !is_safe_relative_path(top)) {
        throw ArchiveRefused("not a daybook backup: its first member is " + members.front().path + ", not its MANIFEST");
    }
    CheckedArchive checked;
    try {
        checked.manifest = parse_manifest(members.front().bytes);
    } catch (const ManifestRefused& refused) {
        throw ArchiveRefused(std::string("its MANIFEST cannot be believed: ") + refused.what());
    }

    // The closing "/" matters: without it a folder such as "books2" would pass the prefix test
    // too.
    const std::string books = top + "/" + std::string(kBooksFolder) + "/";
    std::map<std::string, TarMember> found;
    for (std::size_t i = 1; i < members.size(); ++i) {
        TarMember& member = members[i];
        if (!member.path.starts_with(books)) throw ArchiveRefused("a member the backup does not hold: " + member.path);
        // A string of its own, because the member is moved into the map below while its path is
        // still needed as the key and for the message.
        const std::string path = member.path.substr(books.size());
        if (!member.regular) throw ArchiveRefused("a member that is not a plain file: " + member.path);
        member.path = path;
        if (!found.emplace(path, std::move(member)).second) throw ArchiveRefused(path + " is in the archive twice");
    }
    std::vector<std::string> missing;
    for (const ManifestFile& file : checked.manifest.files) {
        auto it = found.find(file.path);
        if (it == found.end()) {
            // Missing files are collected so that the message can count them all, whereas a wrong
            // size or hash stops the check at once and may be reported first.
            missing.push_back(file.path);
            continue;
        }
        // Comparing sizes first avoids hashing a file that is plainly wrong and gives a clearer
        // message.
        if (it->second.bytes.size() != file.size) {
            throw ArchiveRefused(file.path + " is " + std::to_string(it->second.bytes.size()) +
                                 " bytes, not the manifest's " + std::to_string(file.size));
        }
        if (sha256_hex(it->second.bytes) != file.sha256) {
            throw ArchiveRefused(file.path + ": its SHA-256 is not the manifest's (the file is damaged)");
        }
        checked.files.push_back(std::move(it->second));
        // Taking out each matched file leaves the unlisted ones behind for the last check. A path
        // that the manifest lists twice is not found the second time and counts as missing.
        found.erase(it);
    }
    // Comes before the check for unlisted members, so a renamed file is reported as missing under
    // its listed name.
    if (!missing.empty()) {
        throw ArchiveRefused("the archive is incomplete: " + std::to_string(missing.size()) + " of its " +
                             std::to_string(checked.manifest.files.size()) + " files missing (" + listed_few(missing) + ")");
    }
    if (!found.empty()) throw ArchiveRefused("a member the manifest does not list: " + found.begin()->first);
    return checked;
}

}  // namespace daybook
