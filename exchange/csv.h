// Comma-separated values as RFC 4180 has them: fields separated by commas,
// records ended by CR LF, a field holding a comma, a double quote or a line
// end enclosed in double quotes with its quotes doubled.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace daybook {

// One record, ended by CR LF.
std::string csv_record(const std::vector<std::string>& fields);

// What a spreadsheet on Windows needs at the start of a file to read it as
// UTF-8 rather than its own code page.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// A text field as a spreadsheet must be given it: one that a spreadsheet
// would run as a formula (starting "=", "+", "-", "@", a tab or a carriage
// return) gets a leading "'", so that it shows as written and never runs.
// So does one that starts with "'" before any of those, so that
// text_from_spreadsheet gives every text back exactly. Amounts are not
// texts: they go out as they are, to stay numbers.
std::string spreadsheet_text(std::string_view text);

// A text field read back: the leading "'" that spreadsheet_text put there
// taken off again (and only that one).
std::string text_from_spreadsheet(std::string_view field);

struct CsvRecord {
    int line = 0;                      // the line of the file it starts on, from 1
    std::vector<std::string> fields;
};

// A file that cannot be read as CSV: a quote left open, or text after a
// closing quote. The line is where the record starts.
struct CsvError : std::runtime_error {
    CsvError(int line, const std::string& what) : std::runtime_error(what), line(line) {}
    int line;
};

// Every record of the text, LF or CR LF line ends alike; empty lines are
// skipped, a UTF-8 byte order mark at the start ignored.
std::vector<CsvRecord> parse_csv(std::string_view text);

}  // namespace daybook
