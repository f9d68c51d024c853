/*
 * Builds company folders by running the real programs through the shell, runs the exchange tools
 * on them, and reads back what they leave. A company has to be made before a program can print in
 * it, and its printed text is then read from printer.txt in the same folder. Printed text and PDFs
 * both end in text_pages, so pages from either source can be compared line by line. The company
 * makers assert that the NAME file exists, while run_printing reports no failure and leaves its
 * caller to judge by the output.
 */
#include "tests/exchange/exchange_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace daybook::testing {

namespace {
std::string trim_right(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
    return text;
}

std::string html_text(std::string text) {
    // The ampersand comes last: were it first, "&amp;lt;" would become "&lt;" and then "<", where
    // the text meant is "&lt;".
    const std::pair<std::string, std::string> entities[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                                            {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities) {
        // The search goes on after the character put in, so "&amp;amp;" gives "&amp;" and is not
        // decoded twice.
        for (std::size_t at = 0; (at = text.find(entity, at)) != std::string::npos; at += character.size())
            text.replace(at, entity.size(), character);
    }
    return text;
}

// The number starts after the name, the equals sign and the opening quote, and stod stops by
// itself at the closing quote. The tag must hold the attribute.
double attribute(const std::string& tag, const std::string& name) {
    const std::size_t at = tag.find(name + "=\"");
    return std::stod(tag.substr(at + name.size() + 2));
}

}  // namespace

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void make_demo_company(const std::string& folder) {
    const std::string make = "DAYBOOK_BIN_DIR=" + shell_quote(DAYBOOK_BIN_DIR) + " DAYBOOK_DEMO_DIR=" +
                             shell_quote(folder) + " " + shell_quote(std::string(DAYBOOK_SOURCE_DIR) + "/daybook") +
                             " </dev/null >/dev/null 2>&1";
    run_command(make);   // start-up ends when its keys run out
    ASSERT_TRUE(std::filesystem::exists(folder + "/NAME"));
}

void make_demo_company_on_a_page_printer(const std::string& folder) {
    make_demo_company(folder);
    std::ofstream(folder + "/PRINTERS.DRV", std::ios::binary) << "1\r\n\"PAGE PRINTER\",\"12\",\"0\",\"0\",\"0\",\"0\",\"P\"\r\n";
    // The demonstration's own start-up may have printed; without this its pages would come before
    // those of the next run. A missing file is no error to remove.
    std::filesystem::remove(folder + "/printer.txt");
}

// The keys are printf's format: "\r" in them becomes Enter, and a percent sign would start a
// conversion. The printer setting stands after the pipe, so it reaches daybook-run and not printf.
// The program's name goes in unquoted and must be a plain word.
void run_printing(const std::string& company, char ledger, const std::string& program, const std::string& keys,
                  const std::string& printer) {
    run_command("cd " + shell_quote(company) + " && printf " + shell_quote(keys) + " | " +
                (printer.empty() ? "" : "DAYBOOK_PRINTER=" + shell_quote(printer) + " ") +
                shell_quote(std::string(DAYBOOK_BIN_DIR) + "/daybook-run") + " --date 221226 --ledger " +
                std::string(1, ledger) + " " + program + " >/dev/null 2>&1");
}

std::vector<std::vector<std::string>> printed_pages(const std::string& company) {
    std::string plain;
    // The byte must be unsigned here: as a signed char 0x9c would be negative and never match.
    // Other bytes pass unchanged.
    for (unsigned char c : read_file(company + "/printer.txt"))
        plain += c == 0x9c ? std::string("\u00A3") : std::string(1, static_cast<char>(c));
    return text_pages(plain);
}

void make_fresh_company(const std::string& folder) {
    std::filesystem::create_directories(folder);
    for (const char* file : {"STATUS", "PRINTERS.DRV", "SDBSUMM.TAB", "PDBSUMM.TAB", "INVOICE.LU", "STATMNT.LU"}) {
        std::filesystem::copy_file(std::string(DAYBOOK_SOURCE_DIR) + "/install/" + file, folder + "/" + file,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // The doubled backslash leaves "\r" for the shell's printf to turn into Enter. The single
    // quote opened here is closed after the last key, so no answer may hold a quote, a backslash
    // or a percent sign.
    std::string keys = "printf 'C\\r";
    for (const char* answer : {"FRESH START LTD", "1 NEW ROAD", "NEWTOWN", "WESSEX", "NT9 9ZZ", "01234 000000",
                               "999 9999 99", "200", "150"}) {
        keys += "\\r" + std::string(answer) + "\\r";
    }
    keys += "E\\r'";
    run_command("cd " + shell_quote(folder) + " && " + keys + " | " + shell_quote(std::string(DAYBOOK_BIN_DIR) + "/data_setup") +
                " >/dev/null 2>&1");
    ASSERT_TRUE(std::filesystem::exists(folder + "/NAME"));
}

CommandResult run_tool(const std::string& tool, const std::vector<std::string>& args, std::string* err) {
    std::string command = shell_quote(std::string(DAYBOOK_BIN_DIR) + "/" + tool);
    for (const std::string& arg : args) command += " " + shell_quote(arg);
    TempFolder errors;
    // Standard error goes to a file of its own, so result.out never mixes the two. It is read
    // before the temporary folder goes out of scope.
    command += " 2>" + shell_quote(errors.file("err"));
    CommandResult result = run_command(command);
    if (err) *err = errors.read("err");
    return result;
}

// Bytes after the last whole record are left out: 250 bytes at length 100 give two records. The
// length must be above zero, or the loop would not advance.
std::vector<Record> file_records(const std::string& path, std::size_t length) {
    const std::string bytes = read_file(path);
    std::vector<Record> records;
    for (std::size_t at = 0; at + length <= bytes.size(); at += length) records.push_back(bytes.substr(at, length));
    return records;
}

// Pages of text: split at form feeds, lines without their trailing blanks,
// trailing empty lines and empty pages dropped.
std::vector<std::vector<std::string>> text_pages(const std::string& text) {
    std::vector<std::vector<std::string>> pages(1);
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::size_t feed;
        // One line may hold several feeds. "A\fB" ends a page with A and leaves B to open the
        // next.
        while ((feed = line.find('\f')) != std::string::npos) {
            pages.back().push_back(trim_right(line.substr(0, feed)));
            pages.emplace_back();
            line = line.substr(feed + 1);
        }
        pages.back().push_back(trim_right(line));
    }
    std::vector<std::vector<std::string>> kept;
    for (auto& page : pages) {
        while (!page.empty() && page.back().empty()) page.pop_back();
        // Page numbers in the result therefore count pages with text only, and a feed at the very
        // start adds none. Empty lines at the top of a page stay, as they set where its text
        // stands.
        if (!page.empty()) kept.push_back(page);
    }
    return kept;
}

// The document's pages as pdftotext finds its words (-bbox: each word with
// its box), every word put back at the line and column its box stands at:
// Courier at 10 points is 6 points a column from the margin of 54 points,
// and a line is 12 points from the baseline of the first, 34 points below
// the top. Then as text_pages has them.
std::vector<std::vector<std::string>> pdf_pages(const std::string& path) {
    const CommandResult boxes = run_command("pdftotext -bbox " + shell_quote(path) + " -");
    EXPECT_EQ(boxes.status, 0);
    std::string text;
    std::vector<std::vector<std::string>> lines;
    bool first = true;
    // Called at each page tag, this writes out the page before it. At the first tag there is
    // nothing to write; two pages come out as feed, page one, feed, page two, and text_pages drops
    // the empty page before the first feed.
    const auto end_page = [&] {
        if (!first) text += "\f";
        first = false;
        for (const std::vector<std::string>& cells : lines) {
            for (const std::string& cell : cells) text += cell;
            text += "\n";
        }
        lines.clear();
    };
    std::istringstream in(boxes.out);
    std::string row;
    while (std::getline(in, row)) {
        if (row.find("<page ") != std::string::npos) {
            end_page();
        } else if (const std::size_t at = row.find("<word "); at != std::string::npos) {
            const std::size_t close = row.find('>', at);
            const std::string tag = row.substr(at, close - at);
            const std::string word = html_text(row.substr(close + 1, row.find("</word>") - close - 1));
            const long column = std::lround((attribute(tag, "xMin") - 54.0) / 6.0);
            const long line = std::lround((attribute(tag, "yMax") - 34.0) / 12.0);
            EXPECT_GE(column, 0) << row;
            if (static_cast<long>(lines.size()) <= line) lines.resize(static_cast<std::size_t>(line) + 1);
            // Columns count characters, one cell each however many bytes its UTF-8 takes.
            std::vector<std::string>& cells = lines[static_cast<std::size_t>(line)];
            std::size_t cell = static_cast<std::size_t>(column);
            for (std::size_t byte = 0; byte < word.size(); ++cell) {
                std::size_t length = 1;
                // UTF-8 continuation bytes have 10 as their top two bits. A pound sign and a 5 are
                // three bytes but fill two cells.
                while (byte + length < word.size() && (static_cast<unsigned char>(word[byte + length]) & 0xC0) == 0x80)
                    ++length;
                // Cells not reached by a word stay blank, which restores the gaps between words.
                if (cells.size() <= cell) cells.resize(cell + 1, " ");
                cells[cell] = word.substr(byte, length);
                byte += length;
            }
        }
    }
    // No page tag follows the last page, so it is written out here.
    end_page();
    return text_pages(text);
}

}  // namespace daybook::testing
