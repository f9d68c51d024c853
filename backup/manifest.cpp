// Writing and checking a backup's manifest.
#include "backup/manifest.h"

#include <charconv>
#include <set>

#include "backup/sha256.h"

namespace daybook {

namespace {

// Writes a manifest as lines of text and reads it back strictly, refusing any line it does not
// know. encode_manifest closes the text with an "end" line holding the number of files and a
// digest of everything before it; parse_manifest recomputes both and accepts no text without that
// line. The two must change together, along with the form number on the first line.
// is_safe_relative_path guards both directions: it is asked when a backup is taken and again for
// each path read.
constexpr std::string_view kFirstLine = "daybook backup ";

// Lower case only, so a digest has a single spelling and can be compared as text.
bool is_hex_digest(std::string_view text) {
    if (text.size() != 64) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// The limit of 19 digits keeps the value within 64 bits: the largest, 9999999999999999999, is
// below 18446744073709551615. from_chars stops at the first character that is no digit, so "12x"
// is caught by comparing `end` with the end of the text.
std::optional<std::uint64_t> whole_number(std::string_view text) {
    std::uint64_t value = 0;
    if (text.empty() || text.size() > 19) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The text up to the first blank, and the rest after it.
std::pair<std::string_view, std::string_view> first_word(std::string_view text) {
    // Only the first blank divides, so the last field of a line may hold blanks itself:
    // "PDF/statement 12.pdf" comes through whole. Both parts are views into the caller's text.
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos) return {text, {}};
    return {text.substr(0, blank), text.substr(blank + 1)};
}

// Never returns, which is what lets parse_manifest use `*size` or `*format` straight after the
// test that refuses an empty one.
[[noreturn]] void refuse(std::size_t line, const std::string& why) {
    throw ManifestRefused("manifest line " + std::to_string(line) + ": " + why);
}

}  // namespace

bool is_safe_relative_path(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    if (path.find('\0') != std::string_view::npos || path.find('\n') != std::string_view::npos ||
        path.find('\r') != std::string_view::npos) {
        return false;
    }
    // Takes the path part by part: "a/../b" is refused at "..", and "a//b" at the empty part
    // between the slashes. After the last part `start` is one past the size, which ends the loop.
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        const std::string_view part = path.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

std::string encode_manifest(const Manifest& manifest) {
    std::string text = std::string(kFirstLine) + std::to_string(manifest.format) + "\n";
    text += "suite " + manifest.suite + "\n";
    text += "company " + manifest.company + "\n";
    text += "taken " + manifest.taken + "\n";
    for (const ManifestDrive& drive : manifest.drives) text += "drive " + std::string(1, drive.letter) + " " + drive.folder + "\n";
    for (const ManifestFile& file : manifest.files) {
        text += "file " + std::to_string(file.size) + " " + file.sha256 + " " + file.path + "\n";
    }
    // The digest is computed before the line is appended, so it covers the text up to and
    // including the line end before "end".
    text += "end " + std::to_string(manifest.files.size()) + " " + sha256_hex(text) + "\n";
    return text;
}

Manifest parse_manifest(std::string_view text) {
    Manifest manifest;
    std::set<std::string, std::less<>> paths;
    std::size_t number = 0;
    std::size_t start = 0;
    bool ended = false;
    // Refuses only bytes below the blank. The cast matters where char is signed: without it a byte
    // of 128 or more would count as negative and be refused too.
    auto text_field = [](std::string_view rest, std::size_t line) {
        for (char c : rest) {
            if (static_cast<unsigned char>(c) < ' ') refuse(line, "a control character in a text");
        }
        return std::string(rest);
    };
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // `number` still counts the lines already finished, hence the 1 added for this one.
        if (end == std::string_view::npos) refuse(number + 1, "the last line has no line end (the manifest is cut)");
        const std::string_view line = text.substr(start, end - start);
        ++number;
        // The digest covers only what stands before the end line, so anything after it would go
        // unchecked.
        if (ended) refuse(number, "text after the end line");
        const auto [word, rest] = first_word(line);
        if (number == 1) {
            if (!line.starts_with(kFirstLine)) throw ManifestRefused("not a daybook backup (its manifest does not say so)");
            const std::optional<std::uint64_t> format = whole_number(line.substr(kFirstLine.size()));
            if (!format) refuse(number, "no form number");
            // Tested on the first line, so a backup of another form is refused for its form and
            // not for some later line that is unknown here.
            if (*format != static_cast<std::uint64_t>(kBackupFormat)) {
                throw ManifestRefused("a backup of form " + std::to_string(*format) + ", which this suite (form " +
                                      std::to_string(kBackupFormat) + ") cannot read");
            }
        } else if (word == "suite") {
            manifest.suite = text_field(rest, number);
        } else if (word == "company") {
            manifest.company = text_field(rest, number);
        } else if (word == "taken") {
            manifest.taken = text_field(rest, number);
        } else if (word == "drive") {
            const auto [letter, folder] = first_word(rest);
            if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'Z') refuse(number, "a drive letter A to Z");
            // One folder name only: "drive-D" passes, "drives/D" does not.
            if (!is_safe_relative_path(folder) || folder.find('/') != std::string_view::npos) refuse(number, "a drive folder's name");
            manifest.drives.push_back({letter[0], std::string(folder)});
        } else if (word == "file") {
            const auto [size_text, after_size] = first_word(rest);
            const auto [digest, path] = first_word(after_size);
            const std::optional<std::uint64_t> size = whole_number(size_text);
            if (!size) refuse(number, "a file's size");
            if (!is_hex_digest(digest)) refuse(number, "a file's SHA-256");
            if (!is_safe_relative_path(path)) refuse(number, "a path outside the company: " + std::string(path));
            if (!paths.insert(std::string(path)).second) refuse(number, std::string(path) + " named twice");
            manifest.files.push_back({std::string(path), *size, std::string(digest)});
        } else if (word == "end") {
            const auto [count, digest] = first_word(rest);
            // A count that is no number gives an empty optional, which equals no size, so it is
            // refused here as well.
            if (whole_number(count) != manifest.files.size()) refuse(number, "the file count does not match the files listed");
            // `start` is still the beginning of the end line, so this hashes the same bytes as
            // encode_manifest did.
            if (digest != sha256_hex(text.substr(0, start))) refuse(number, "the manifest's own checksum does not match");
            ended = true;
        } else {
            refuse(number, "unknown line \"" + std::string(word) + "\"");
        }
        start = end + 1;
    }
    // An empty text ends here too, as the loop never runs for it.
    if (!ended) throw ManifestRefused("the manifest has no end line (it is cut)");
    return manifest;
}

}  // namespace daybook
