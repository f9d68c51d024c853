// Reading an import file's rows and checking their texts.
#include "exchange/import_rows.h"

#include <algorithm>

#include "exchange/csv.h"
#include "exchange/exchange_text.h"

namespace daybook {

// Turns the text of a CSV file into rows keyed by column name and checks their texts, putting
// faults into a shared ImportReport. A fault of the file or its header yields no rows, while a
// faulty data row is left out and the rest are still read, so a caller has to look at the report
// as well as the rows. The stable sort here keeps problems of the same line in the order they were
// found.
void sort_problems(ImportReport& report) {
    std::stable_sort(report.problems.begin(), report.problems.end(),
                     [](const ImportProblem& a, const ImportProblem& b) { return a.line < b.line; });
}

// Names must be given in lower case, as import_rows stores them. The static empty string lets a
// missing column be returned by reference.
const std::string& ImportRow::operator[](const std::string& column) const {
    static const std::string kNone;
    const auto found = fields.find(column);
    return found == fields.end() ? kNone : found->second;
}

std::vector<ImportRow> import_rows(std::string_view csv_text, std::span<const std::string_view> required,
                                   ImportReport& report) {
    std::vector<CsvRecord> records;
    try {
        records = parse_csv(csv_text);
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
    // Without a sound header, fields cannot be matched to names. A report that already held
    // problems on entry stops here too.
    if (!report.ok()) return {};

    std::vector<ImportRow> rows;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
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

// A refusal also returns "", so sound() is what tells it from an empty field. The width is
// measured after conversion and trimming: "£5  " is five bytes of UTF-8 but two characters here.
std::string RowCheck::text(const std::string& column, std::size_t width) {
    const std::optional<std::string> converted = cp437_from_utf8(row_[column]);
    if (!converted) {
        refuse(column + ": a character the suite cannot hold (control characters and characters outside the PC "
                        "character set are refused)");
        return "";
    }
    std::string value = *converted;
    while (!value.empty() && value.back() == ' ') value.pop_back();
    if (value.size() > width) {
        refuse(column + ": " + std::to_string(value.size()) + " characters, at most " + std::to_string(width));
        return "";
    }
    return value;
}

}  // namespace daybook
