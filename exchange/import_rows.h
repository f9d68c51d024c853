// What every import shares: the rows of a CSV file with their columns found
// by the header's names, the texts taken into the suite's character set, and
// the report of the rows refused.
#pragma once
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/file_encoding.h"

namespace daybook {

struct ImportProblem {
    int line = 0;          // 0: the file as a whole
    std::string reason;
};

struct ImportReport {
    std::vector<ImportProblem> problems;   // any problem: nothing was written
    std::vector<std::string> notes;        // rows skipped as already there, and what was written
    int written = 0;
    bool ok() const { return problems.empty(); }
};

// The problems in the order of their lines, the file's own first.
void sort_problems(ImportReport& report);

// One data row: its line and its fields by column name.
struct ImportRow {
    int line = 0;
    std::map<std::string, std::string> fields;
    // The field of a column ("" when the file has no such column).
    const std::string& operator[](const std::string& column) const;
};

// The rows of a CSV file whose header names its columns, its bytes read
// in the encoding given (detected by default: see file_encoding.h; a file
// found to be Windows-1252 is noted in the report). A column the import
// does not know is left alone; one it needs and that is missing, a column
// named twice, a row with another number of fields than the header, a
// byte of no character, or a file that is not CSV are problems.
std::vector<ImportRow> import_rows(std::string_view csv_bytes, std::span<const std::string_view> required,
                                   ImportReport& report, FileEncoding encoding = FileEncoding::kDetect);

// A number as a spreadsheet may write it, in the form the suite's checks
// take: blanks trimmed, and thousands separated by commas joined up
// ("1,000.00", "-12,345"). A comma anywhere else ("12,50") is left for
// the check to refuse.
std::string spreadsheet_number(std::string_view field);
// The same for an amount of money, which may also have a pound sign
// before its digits: "£1,000.00", "-£12.00", "£-12.00".
std::string spreadsheet_amount(std::string_view field);

// Checks of one row's fields, collected as the row's problem reasons.
class RowCheck {
public:
    RowCheck(const ImportRow& row, ImportReport& report) : row_(row), report_(report) {}
    // The field in CP437, cut of trailing blanks, at most `width` characters;
    // the "'" an export puts before a text a spreadsheet would run is taken off.
    std::string text(const std::string& column, std::size_t width);
    void refuse(const std::string& reason) { report_.problems.push_back({row_.line, reason}); ++refusals_; }
    bool sound() const { return refusals_ == 0; }
    const ImportRow& row() const { return row_; }

private:
    const ImportRow& row_;
    ImportReport& report_;
    int refusals_ = 0;
};

}  // namespace daybook
