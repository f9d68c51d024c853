// Sequential text files: read whole lines or comma-separated items, and
// write lines ended by carriage return and line feed.
#pragma once
#include <string>

namespace daybook {

class SequentialReader {
public:
    // A missing file is run-time error 53 naming it.
    explicit SequentialReader(const std::string& host_path);
    static SequentialReader from_text(std::string text);

    bool at_end() const;
    // The next line without its line end; reading past the end is error 62.
    std::string read_line();
    // The next item: items are separated by commas or line ends; blanks
    // around an unquoted item are dropped; an item may be a text in double
    // quotes, which keeps its commas and blanks.
    std::string read_item();
    double read_number();

private:
    SequentialReader() = default;
    void skip_blanks();
    std::string text_;
    std::string name_;
    std::size_t pos_ = 0;
};

class SequentialWriter {
public:
    // Replaces the file.
    explicit SequentialWriter(const std::string& host_path);
    void write_line(const std::string& line);
    void close();
    ~SequentialWriter();
    SequentialWriter(const SequentialWriter&) = delete;
    SequentialWriter& operator=(const SequentialWriter&) = delete;

private:
    std::string path_;
    std::string pending_;
    bool closed_ = false;
};

}  // namespace daybook
