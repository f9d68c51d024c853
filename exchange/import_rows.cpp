// Reading an import file's rows and checking their texts.
#include "exchange/import_rows.h"

#include <algorithm>

#include "exchange/csv.h"
#include "exchange/exchange_text.h"

namespace daybook {

// Turns the bytes of a CSV file into rows keyed by column name, and puts their fields into the
// forms the suite's checks take. import_rows decodes, parses, checks the header and then builds
// the rows; what goes wrong is added to the caller's report, which sort_problems can put in order
// afterwards. RowCheck works on one row at a time and adds its refusals to the report it was
// given. The two number helpers refuse nothing: what they do not recognise goes back trimmed for a
// later check to judge.
void sort_problems(ImportReport& report) {
    // Stable, so that several problems of one line keep the order in which they were found.
    std::stable_sort(report.problems.begin(), report.problems.end(),
                     [](const ImportProblem& a, const ImportProblem& b) { return a.line < b.line; });
}

const std::string& ImportRow::operator[](const std::string& column) const {
    // The result is a reference, so the answer for a missing column has to be a string that
    // outlives the call.
    static const std::string kNone;
    const auto found = fields.find(column);
    return found == fields.end() ? kNone : found->second;
}

std::vector<ImportRow> import_rows(std::string_view csv_bytes, std::span<const std::string_view> required,
                                   ImportReport& report, FileEncoding encoding) {
    const Utf8File file = utf8_file(csv_bytes, encoding);
    if (!file.ok()) {
        report.problems.push_back({file.problem_line, file.problem});
        return {};
    }
    // Noted only when the encoding was detected; a caller that asked for Windows-1252 already
    // knows it.
    if (encoding == FileEncoding::kDetect && file.read_as == FileEncoding::kWindows1252)
        report.notes.push_back("the file is not UTF-8: read as Windows-1252");
    std::vector<CsvRecord> records;
    try {
        records = parse_csv(file.text);
    } catch (const CsvError& error) {
        report.problems.push_back({error.line, std::string("not CSV: ") + error.what()});
        return {};
    }
    if (records.empty()) {
        report.problems.push_back({0, "the file is empty: a header row naming the columns is needed"});
        return {};
    }
    std::vector<std::string> columns;
    for (const std::string& name : records.front().fields) {
        // Names are matched trimmed and in lower case, so " VAT_Code " is found as "vat_code". The
        // names in `required` must therefore be given in lower case.
        std::string column = trimmed(name);
        std::transform(column.begin(), column.end(), column.begin(), [](unsigned char c) { return std::tolower(c); });
        if (std::find(columns.begin(), columns.end(), column) != columns.end())
            report.problems.push_back({records.front().line, "the column \"" + column + "\" is named twice"});
        columns.push_back(column);
    }
    for (std::string_view need : required) {
        if (std::find(columns.begin(), columns.end(), need) == columns.end())
            report.problems.push_back({records.front().line, "no \"" + std::string(need) + "\" column"});
    }
    // A faulty header ends the reading before the rows, since their fields could not be matched to
    // columns. A problem already in the report when it was passed in ends it too.
    if (!report.ok()) return {};

    std::vector<ImportRow> rows;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        // A short or long row is reported and left out, and the reading goes on, so that one pass
        // names the others as well.
        if (record.fields.size() != columns.size()) {
            report.problems.push_back({record.line, std::to_string(record.fields.size()) + " fields where the header has " +
                                                        std::to_string(columns.size())});
            continue;
        }
        ImportRow row{record.line, {}};
        for (std::size_t c = 0; c < columns.size(); ++c) row.fields[columns[c]] = record.fields[c];
        rows.push_back(std::move(row));
    }
    return rows;
}

// A refused field comes back as "", just as an empty one does; sound() is what tells the two
// apart.
std::string RowCheck::text(const std::string& column, std::size_t width) {
    const std::string field = text_from_spreadsheet(row_[column]);
    const std::optional<std::string> converted = cp437_from_utf8(field);
    if (!converted) {
        const std::optional<char32_t> refused = first_character_not_held(field);
        refuse(column + ": " + (refused ? character_named(*refused) : std::string("a character")) +
               " is not a character the suite can hold (it keeps the PC character set, without control characters)");
        return "";
    }
    // CP437 has one byte for a character, so the size below counts characters. Trailing blanks go
    // before the width is checked: "ABC  " fits a width of 3.
    std::string value = *converted;
    while (!value.empty() && value.back() == ' ') value.pop_back();
    if (value.size() > width) {
        refuse(column + ": " + std::to_string(value.size()) + " characters, at most " + std::to_string(width));
        return "";
    }
    return value;
}

namespace {

constexpr std::string_view kPoundSign = "\u00A3";

// "1,000", "12,345,678": digits in groups of three after a first group of
// one to three.
bool thousands_grouped(std::string_view whole) {
    std::size_t group_start = 0;
    for (bool first = true;; first = false) {
        const std::size_t comma = whole.find(',', group_start);
        const std::string_view group = whole.substr(group_start, comma == std::string_view::npos ? comma : comma - group_start);
        // In "12,50" the second group has two digits and fails here; in "1,000" the first may have
        // one.
        if (group.empty() || group.size() > 3 || (!first && group.size() != 3)) return false;
        if (group.find_first_not_of("0123456789") != std::string_view::npos) return false;
        if (comma == std::string_view::npos) return !first;
        group_start = comma + 1;
    }
}

}  // namespace

std::string spreadsheet_number(std::string_view field) {
    std::string text = trimmed(field);
    // For "-12,345.60" start is 1 and the whole part "12,345"; the result is "-", "12345" and
    // ".60" put together.
    const std::size_t start = text.starts_with('-') ? 1 : 0;
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(start, point == std::string::npos ? std::string::npos : point - start);
    if (whole.find(',') == std::string::npos || !thousands_grouped(whole)) return text;
    std::string joined = whole;
    joined.erase(std::remove(joined.begin(), joined.end(), ','), joined.end());
    return text.substr(0, start) + joined + (point == std::string::npos ? "" : text.substr(point));
}

std::string spreadsheet_amount(std::string_view field) {
    std::string text = trimmed(field);
    // "£-12.00" loses the sign at its front; "-£12.00" loses the one after the minus. Both become
    // "-12.00".
    if (text.starts_with(kPoundSign)) text.erase(0, kPoundSign.size());
    else if (text.starts_with("-" + std::string(kPoundSign))) text.erase(1, kPoundSign.size());
    return spreadsheet_number(text);
}

}  // namespace daybook
