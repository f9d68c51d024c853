// Reading an import file's bytes into UTF-8: checked as UTF-8, or decoded
// from Windows-1252 through its table.
#include "exchange/file_encoding.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "exchange/csv.h"
#include "exchange/exchange_text.h"

namespace daybook {

namespace {

// Windows-1252 bytes 0x80 to 0x9F (0: no character); every other byte is
// the code point of its own value, as in ISO 8859-1.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char32_t windows_1252_code_point(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kWindows1252High[byte - 0x80];
    return byte;
}

int line_at(std::string_view bytes, std::size_t at) {
    return 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

std::string byte_text(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

// The offset of the first byte that does not start a well-formed UTF-8
// sequence, or npos.
std::size_t first_bad_utf8(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (!utf8_code_point(bytes, at)) return at;
    }
    return std::string_view::npos;
}

// The offset of the first byte Windows-1252 has no character for, or npos.
std::size_t first_bad_windows_1252(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (windows_1252_code_point(static_cast<unsigned char>(bytes[at])) == 0 && bytes[at] != '\0') return at;
    }
    return std::string_view::npos;
}

std::string from_windows_1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char byte : bytes) append_utf8(out, windows_1252_code_point(byte));
    return out;
}

Utf8File problem_at(std::string_view bytes, std::size_t at, std::string why) {
    Utf8File file;
    file.problem_line = line_at(bytes, at);
    file.problem = "byte " + byte_text(static_cast<unsigned char>(bytes[at])) + " " + std::move(why);
    return file;
}

}  // namespace

std::optional<FileEncoding> file_encoding_named(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "utf-8" || lower == "utf8") return FileEncoding::kUtf8;
    if (lower == "windows-1252" || lower == "cp1252") return FileEncoding::kWindows1252;
    return std::nullopt;
}

std::string_view encoding_name(FileEncoding encoding) {
    switch (encoding) {
    case FileEncoding::kUtf8: return "UTF-8";
    case FileEncoding::kWindows1252: return "Windows-1252";
    case FileEncoding::kDetect: break;
    }
    return "UTF-8 or Windows-1252";
}

Utf8File utf8_file(std::string_view bytes, FileEncoding encoding) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        Utf8File file;
        file.problem_line = 1;
        file.problem = "the file is UTF-16 (\"Unicode text\"); save it as CSV, UTF-8 or not";
        return file;
    }
    const bool marked = bytes.starts_with(kUtf8ByteOrderMark);
    if (encoding == FileEncoding::kWindows1252) {
        if (const std::size_t bad = first_bad_windows_1252(bytes); bad != std::string_view::npos)
            return problem_at(bytes, bad, "is not a character of Windows-1252");
        return {from_windows_1252(bytes), FileEncoding::kWindows1252, 0, ""};
    }
    const std::string_view text = marked ? bytes.substr(kUtf8ByteOrderMark.size()) : bytes;
    const std::size_t bad_utf8 = first_bad_utf8(text);
    if (bad_utf8 == std::string_view::npos) return {std::string(text), FileEncoding::kUtf8, 0, ""};
    const std::size_t at = bad_utf8 + (bytes.size() - text.size());
    if (encoding == FileEncoding::kUtf8)
        return problem_at(bytes, at, "is not UTF-8 (for a file in Windows-1252, give --encoding windows-1252)");
    if (marked) return problem_at(bytes, at, "is not UTF-8, though the file starts with UTF-8's byte-order mark");
    // Not UTF-8, and no mark says it should be: a spreadsheet's Windows CSV.
    if (const std::size_t bad = first_bad_windows_1252(bytes); bad != std::string_view::npos)
        return problem_at(bytes, bad, "is a character neither of UTF-8 nor of Windows-1252");
    return {from_windows_1252(bytes), FileEncoding::kWindows1252, 0, ""};
}

}  // namespace daybook
