// daybook-dump FILE [--record N] [--raw]: prints the records of a data file
// decoded into named fields, one JSON object per line beginning with the
// record's number, the layout chosen by the file's name (a text file's
// records are its lines). Texts come out in UTF-8 and money rounded to
// pence; --raw shows each text byte above 126 as \u00XX and every number
// as the stored value, for looking at the bytes themselves. Exit status 2 for a wrong command line, a file that cannot be
// read, a name with no layout, a size that is not a whole number of records
// or a record number outside the file.
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_tree.h"
#include "platform/folders.h"
#include "platform/run_time_error.h"
#include "store/record_dump.h"

namespace {

constexpr int kUsageError = 2;

int fail(const std::string& message) {
    std::cerr << "daybook-dump: " << message << "\n";
    return kUsageError;
}

bool parse_record_number(std::string_view text, long& number) {
    if (text.empty() || text.size() > 9) return false;
    number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    return true;
}

// A text file's records are its lines, without their line ends.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.push_back(line);
            line.clear();
        } else if (text[i] == '\x1a') {   // a DOS end-of-file mark ends the text
            break;
        } else {
            line += text[i];
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Every line starts with the record's number, whatever the layout.
std::string with_record_number(const std::string& object, long n) {
    std::string out = "{\"record\":" + std::to_string(n);
    if (object.size() > 2) out += "," + object.substr(1);
    else out += "}";
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string usage = "usage: daybook-dump FILE [--record N] [--raw]";
    std::string path;
    long only = 0;
    daybook::DumpForm form = daybook::DumpForm::kReadable;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--raw") {
            form = daybook::DumpForm::kRaw;
        } else if (arg == "--record") {
            if (i + 1 >= argc || !parse_record_number(argv[i + 1], only) || only < 1) {
                return fail("--record needs a record number from 1\n" + usage);
            }
            ++i;
        } else if (path.empty() && !arg.starts_with("--")) {
            path = arg;
        } else {
            return fail(usage);
        }
    }
    if (path.empty()) return fail(usage);

    std::string name = daybook::file_name_of_path(path);
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    const daybook::DumpLayout* layout = daybook::find_dump_layout(name);
    if (!layout) return fail(path + ": no record layout for a file named " + name);

    std::string bytes;
    try {
        bytes = daybook::read_host_file(path);
    } catch (const daybook::RunTimeError&) {
        return fail(path + ": cannot read the file");
    }

    std::vector<std::string> records;
    if (layout->record_length == 0) {
        records = split_lines(bytes);
    } else {
        if (bytes.size() % layout->record_length != 0) {
            return fail(path + ": size " + std::to_string(bytes.size()) + " is not a whole number of " +
                        std::to_string(layout->record_length) + "-byte records");
        }
        for (std::size_t at = 0; at < bytes.size(); at += layout->record_length) {
            records.push_back(bytes.substr(at, layout->record_length));
        }
    }

    long first = 1;
    long last = static_cast<long>(records.size());
    if (only != 0) {
        if (only > last) {
            return fail(path + ": record " + std::to_string(only) + " is outside the file (" +
                        std::to_string(last) + " records)");
        }
        first = last = only;
    }
    std::string out;
    for (long n = first; n <= last; ++n) {
        out += with_record_number(layout->to_json(records[static_cast<std::size_t>(n - 1)], n, form), n);
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
