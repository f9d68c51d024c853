// Writing printed pages as a PDF document with libharu.
#include "exchange/pdf_document.h"

#include <hpdf.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/cp437.h"
#include "platform/plain_files.h"
#include "platform/run_time_error.h"

namespace daybook {

namespace {

constexpr float kFontSize = 10;               // Courier: 6 points a character, 480 for 80 columns
constexpr float kLeading = 12;                // 6 lines to the inch
constexpr float kPageWidth = 595.276f, kPageHeight = 841.89f;   // A4
constexpr float kTopMargin = 24;
constexpr float kMarginColumns = 9;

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

void write_pdf_document(const std::string& path, const std::vector<PrintedPage>& pages, int page_lines) {
    HaruErrors errors;
    HPDF_Doc pdf = HPDF_New(note_error, &errors);
    if (!pdf) throw RunTimeError(kDeviceIoError, "printer " + path);
    HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
    HPDF_SetInfoAttr(pdf, HPDF_INFO_CREATOR, "daybook");
    HPDF_Font font = HPDF_GetFont(pdf, "Courier", "WinAnsiEncoding");
    const float leading = std::min(kLeading, (kPageHeight - 2 * kTopMargin) / static_cast<float>(page_lines));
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
    const std::string partial = path + ".partial";
    if (errors.error == HPDF_OK) HPDF_SaveToFile(pdf, partial.c_str());
    HPDF_Free(pdf);
    if (errors.error != HPDF_OK) {
        discard_file(partial);
        char detail[64];
        std::snprintf(detail, sizeof detail, " (libharu error %04X)", static_cast<unsigned>(errors.error));
        throw RunTimeError(kDeviceIoError, "printer " + path + detail);
    }
    if (!rename_file_over(partial, path)) {
        discard_file(partial);
        throw RunTimeError(kDeviceIoError, "printer " + path);
    }
}

}  // namespace daybook
