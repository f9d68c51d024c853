// Laying printed bytes out as pages, and writing them as a PDF with libharu.
#include "exchange/pdf_printer.h"

#include <hpdf.h>

#include <cstdio>
#include <algorithm>
#include <map>
#include <string_view>

#include "platform/cp437.h"
#include "platform/run_time_error.h"

namespace daybook {

namespace {

constexpr unsigned char kEscape = 27, kFormFeed = 12, kLineFeed = 10, kReturn = 13, kTab = 9;
constexpr std::size_t kColumns = 80;
constexpr float kFontSize = 10;               // Courier: 6 points a character, 480 for 80 columns
constexpr float kLeading = 12;                // 6 lines to the inch
constexpr float kPageWidth = 595.276f, kPageHeight = 841.89f;   // A4
constexpr float kTopMargin = 24;
constexpr float kMarginColumns = 9;

// Escape commands of the printers the suite drives that take a parameter
// byte after their letter (ESC "r" n colour, ESC "!" n mode, ...); every
// other escape is the letter alone.
constexpr std::string_view kEscapesWithParameter = "!-WrwxQlCJjA3kpS";

// The Windows ANSI byte of each code point outside ASCII that the
// character set shares with it.
const std::map<char32_t, unsigned char>& ansi_bytes() {
    static const std::map<char32_t, unsigned char> table = [] {
        std::map<char32_t, unsigned char> t;
        for (char32_t cp = 0xA0; cp <= 0xFF; ++cp) t[cp] = static_cast<unsigned char>(cp);
        t[0x0192] = 0x83;   // florin
        return t;
    }();
    return table;
}

// A CP437 byte as a byte of the font's encoding; lines and corners of the
// box characters as "-", "|" and "+", shades and blocks as "#".
char ansi_of(unsigned char byte) {
    if (byte >= 32 && byte < 127) return static_cast<char>(byte);
    const char32_t cp = cp437_code_point(byte);
    if (const auto found = ansi_bytes().find(cp); found != ansi_bytes().end()) return static_cast<char>(found->second);
    if (cp == 0x2500 || cp == 0x2550) return '-';
    if (cp == 0x2502 || cp == 0x2551) return '|';
    if (cp >= 0x2500 && cp <= 0x256C) return '+';
    if (cp >= 0x2580 && cp <= 0x25A0) return '#';
    return '?';
}

struct HaruErrors {
    HPDF_STATUS error = HPDF_OK;
    HPDF_STATUS detail = 0;
};

void HPDF_STDCALL note_error(HPDF_STATUS error, HPDF_STATUS detail, void* user) {
    auto* errors = static_cast<HaruErrors*>(user);
    if (errors->error == HPDF_OK) *errors = {error, detail};
}

}  // namespace

PdfPrinter::PdfPrinter(std::string path, int page_lines)
    : path_(std::move(path)), page_lines_(page_lines > 0 ? page_lines : kDefaultPdfPageLines) {}

PdfPrinter::~PdfPrinter() {
    try {
        close();
    } catch (const RunTimeError& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
}

void PdfPrinter::write(std::string_view bytes) {
    for (unsigned char byte : bytes) put(byte);
}

void PdfPrinter::put(unsigned char byte) {
    printed_ = true;
    if (escape_ > 0) {
        --escape_;
        if (escape_ == 1 && kEscapesWithParameter.find(static_cast<char>(byte)) == std::string_view::npos) escape_ = 0;
        return;
    }
    switch (byte) {
    case kEscape: escape_ = 2; return;   // the letter, then maybe a parameter
    case kLineFeed: end_line(); return;
    case kReturn: column_ = 0; return;
    case kFormFeed:
        if (line_touched_) end_line();
        end_page();
        return;
    case kTab: column_ = (column_ / 8 + 1) * 8; return;
    default: break;
    }
    if (byte < 32 || byte == 127) return;
    // A page that has had its lines starts a new one with its next character.
    if (static_cast<int>(page_.size()) >= page_lines_) end_page();
    if (line_.size() <= column_) line_.resize(column_ + 1, ' ');
    // Striking a line again: a blank leaves what is printed there.
    if (byte != ' ' || line_[column_] == ' ') line_[column_] = static_cast<char>(byte);
    ++column_;
    line_touched_ = true;
}

void PdfPrinter::end_line() {
    if (static_cast<int>(page_.size()) >= page_lines_) end_page();
    page_.push_back(line_);
    line_.clear();
    column_ = 0;
    line_touched_ = false;
}

void PdfPrinter::end_page() {
    if (page_.empty()) return;
    pages_.push_back(std::move(page_));
    page_.clear();
}

std::vector<std::vector<std::string>> PdfPrinter::pages() const {
    std::vector<std::vector<std::string>> all = pages_;
    std::vector<std::string> current = page_;
    if (line_touched_) current.push_back(line_);
    if (!current.empty()) all.push_back(current);
    return all;
}

void PdfPrinter::close() {
    if (!printed_) return;
    const std::vector<std::vector<std::string>> pages = this->pages();
    pages_.clear();
    page_.clear();
    line_.clear();
    column_ = 0;
    line_touched_ = false;
    escape_ = 0;
    printed_ = false;

    HaruErrors errors;
    HPDF_Doc pdf = HPDF_New(note_error, &errors);
    if (!pdf) throw RunTimeError(kDeviceIoError, "printer " + path_);
    HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
    HPDF_SetInfoAttr(pdf, HPDF_INFO_CREATOR, "daybook");
    HPDF_Font font = HPDF_GetFont(pdf, "Courier", "WinAnsiEncoding");
    const float leading = std::min(kLeading, (kPageHeight - 2 * kTopMargin) / static_cast<float>(page_lines_));
    // Nine columns of margin: a whole number of characters, so that a reader
    // of fixed-pitch text (pdftotext -fixed 6) finds every column in place.
    const float left = kMarginColumns * kFontSize * 0.6f;
    for (const std::vector<std::string>& lines : pages.empty() ? std::vector<std::vector<std::string>>{{}} : pages) {
        HPDF_Page page = HPDF_AddPage(pdf);
        HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
        HPDF_Page_BeginText(page);
        HPDF_Page_SetFontAndSize(page, font, kFontSize);
        float y = kPageHeight - kTopMargin - kFontSize;
        for (const std::string& line : lines) {
            std::string text;
            for (unsigned char c : line) text += ansi_of(c);
            // Each run of text at its own column, so that a reader of the
            // document finds every column where the line printer put it.
            std::size_t at = 0;
            while ((at = text.find_first_not_of(' ', at)) != std::string::npos) {
                std::size_t end = at;
                while (end < text.size() && !(text[end] == ' ' && (end + 1 >= text.size() || text[end + 1] == ' ')))
                    ++end;
                const std::string run = text.substr(at, end - at);
                HPDF_Page_TextOut(page, left + kFontSize * 0.6f * static_cast<float>(at), y, run.c_str());
                at = end;
            }
            y -= leading;
        }
        HPDF_Page_EndText(page);
    }
    // Written beside the file and renamed over it, so a failed write never
    // leaves half a document under its name.
    const std::string partial = path_ + ".partial";
    if (errors.error == HPDF_OK) HPDF_SaveToFile(pdf, partial.c_str());
    HPDF_Free(pdf);
    if (errors.error != HPDF_OK) {
        std::remove(partial.c_str());
        char detail[64];
        std::snprintf(detail, sizeof detail, " (libharu error %04X)", static_cast<unsigned>(errors.error));
        throw RunTimeError(kDeviceIoError, "printer " + path_ + detail);
    }
    if (std::rename(partial.c_str(), path_.c_str()) != 0) {
        std::remove(partial.c_str());
        throw RunTimeError(kDeviceIoError, "printer " + path_);
    }
}

bool pdf_printer_setting(std::string_view setting, std::string& path, int& page_lines) {
    if (!setting.starts_with("pdf:")) return false;
    std::string_view rest = setting.substr(4);
    page_lines = kDefaultPdfPageLines;
    const std::size_t colon = rest.find(':');
    if (colon != std::string_view::npos && colon > 0 && colon <= 3) {
        const std::string_view digits = rest.substr(0, colon);
        if (digits.find_first_not_of("0123456789") == std::string_view::npos) {
            page_lines = std::stoi(std::string(digits));
            rest = rest.substr(colon + 1);
        }
    }
    if (rest.empty() || page_lines < 1) return false;
    path = std::string(rest);
    return true;
}

}  // namespace daybook
