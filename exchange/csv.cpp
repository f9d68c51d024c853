// Writing and reading CSV records.
#include "exchange/csv.h"

namespace daybook {

namespace {

// Writes records as CSV and reads them back, and separately guards texts against being run as
// formulas. csv_record quotes the fields that need it and parse_csv undoes that quoting. Neither
// touches the leading apostrophe: a caller puts it on with spreadsheet_text before writing and
// takes it off with text_from_spreadsheet after reading. Those two share runs_as_formula, which
// keeps them exact opposites.
std::string csv_field(const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string out = "\"";
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// The first characters with which a spreadsheet starts a formula, or which
// it takes as the start of a cell's next line.
constexpr std::string_view kFormulaStarts = "=+-@\t\r";

// Looks past leading apostrophes to what follows: "''=1" counts as a formula, "'tis" does not.
bool runs_as_formula(std::string_view text) {
    if (text.empty()) return false;
    if (kFormulaStarts.find(text.front()) != std::string_view::npos) return true;
    return text.front() == '\'' && runs_as_formula(text.substr(1));
}

}  // namespace

// "=A1" goes out as "'=A1", and a text that already reads "'=A1" as "''=A1", so the two stay
// distinct when read back.
std::string spreadsheet_text(std::string_view text) {
    return runs_as_formula(text) ? "'" + std::string(text) : std::string(text);
}

std::string text_from_spreadsheet(std::string_view field) {
    if (field.starts_with('\'') && runs_as_formula(field.substr(1))) field.remove_prefix(1);
    return std::string(field);
}

// A single empty field gives a bare line end, which parse_csv skips as an empty line.
std::string csv_record(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out += ',';
        out += csv_field(fields[i]);
    }
    return out + "\r\n";
}

std::vector<CsvRecord> parse_csv(std::string_view text) {
    if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
    std::vector<CsvRecord> records;
    std::size_t at = 0;
    int line = 1;
    while (at < text.size()) {
        // An empty line is no record.
        if (text[at] == '\n' || (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')) {
            at += text[at] == '\r' ? 2 : 1;
            ++line;
            continue;
        }
        CsvRecord record{line, {}};
        std::string field;
        bool ended = false;
        // One turn for each field. After a comma the loop goes round again even at the end of the
        // text, so "a," gives two fields, the second empty.
        while (!ended) {
            if (at < text.size() && text[at] == '"') {
                ++at;
                while (true) {
                    if (at >= text.size()) throw CsvError(record.line, "a quoted field is not closed");
                    if (text[at] == '"') {
                        if (at + 1 < text.size() && text[at + 1] == '"') {
                            field += '"';
                            at += 2;
                            continue;
                        }
                        ++at;
                        break;
                    }
                    // Line ends inside quotes are counted so that later records keep their right
                    // line numbers; record.line stays where this one began.
                    if (text[at] == '\n') ++line;
                    field += text[at++];
                }
                if (at < text.size() && text[at] != ',' && text[at] != '\n' &&
                    !(text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') &&
                    !(text[at] == '\r' && at + 1 == text.size())) {
                    throw CsvError(record.line, "text after the closing quote of a field");
                }
            } else {
                // A carriage return ends the field only before a line feed or at the end of the
                // text; elsewhere it is kept as part of the field.
                while (at < text.size() && text[at] != ',' && text[at] != '\n' &&
                       !(text[at] == '\r' && (at + 1 == text.size() || text[at + 1] == '\n'))) {
                    if (text[at] == '"') throw CsvError(record.line, "a double quote inside an unquoted field");
                    field += text[at++];
                }
            }
            record.fields.push_back(std::move(field));
            // A moved-from string has no promised content, so it is cleared before the next field
            // is added to it.
            field.clear();
            if (at < text.size() && text[at] == ',') {
                ++at;
                continue;
            }
            // Each half of the line end is optional, which takes CR LF, a lone LF and a last
            // record with no line end alike.
            if (at < text.size() && text[at] == '\r') ++at;
            if (at < text.size() && text[at] == '\n') ++at;
            ++line;
            ended = true;
        }
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace daybook
