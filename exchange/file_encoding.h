// The character encodings an import file may come in, as spreadsheets write
// CSV: UTF-8 with or without a byte-order mark ("CSV UTF-8", and most
// programs), or Windows-1252 (a spreadsheet's "CSV" on a Windows machine
// set up for Western Europe). The file is read into UTF-8, from which the
// imports take their texts into the suite's character set.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace daybook {

enum class FileEncoding {
    kDetect,        // UTF-8 when the bytes are UTF-8, Windows-1252 when not
    kUtf8,
    kWindows1252,
};

// The encoding named on a command line: "utf-8" (or "utf8"), "windows-1252"
// (or "cp1252"), in any case; nothing for any other name.
std::optional<FileEncoding> file_encoding_named(std::string_view name);

// The name a message gives it: "UTF-8", "Windows-1252".
std::string_view encoding_name(FileEncoding encoding);

struct Utf8File {
    std::string text;                 // the file in UTF-8, without a byte-order mark
    FileEncoding read_as = FileEncoding::kUtf8;
    int problem_line = 0;             // the line of the first byte it cannot read, from 1
    std::string problem;              // why not ("" when read)
    bool ok() const { return problem.empty(); }
};

// The file's bytes in UTF-8. A byte-order mark of UTF-8 is dropped; one of
// UTF-16 is a problem (the file must be saved as CSV, UTF-8 or not); so is
// a byte that the encoding asked for (or, detecting, neither encoding) has
// no character for, named with its line.
Utf8File utf8_file(std::string_view bytes, FileEncoding encoding = FileEncoding::kDetect);

}  // namespace daybook
