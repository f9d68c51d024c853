// Line and item reading of text files, and line writing.
#include "platform/sequential_file.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/run_time_error.h"

namespace daybook {

namespace {
std::string base_name(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
bool is_line_end(char c) { return c == '\r' || c == '\n'; }
}  // namespace

SequentialReader::SequentialReader(const std::string& host_path) : name_(base_name(host_path)) {
    std::ifstream in(host_path, std::ios::binary);
    if (!in) {
        if (errno == ENOENT || errno == 0) throw RunTimeError(kFileNotFound, name_);
        throw RunTimeError(error_code_from_errno(errno), name_);
    }
    std::ostringstream all;
    all << in.rdbuf();
    text_ = all.str();
    // A DOS end-of-file mark ends the text.
    auto eof = text_.find('\x1a');
    if (eof != std::string::npos) text_.resize(eof);
}

SequentialReader SequentialReader::from_text(std::string text) {
    SequentialReader reader;
    reader.text_ = std::move(text);
    return reader;
}

bool SequentialReader::at_end() const { return pos_ >= text_.size(); }

std::string SequentialReader::read_line() {
    if (at_end()) throw RunTimeError(kInputPastEnd, name_);
    std::size_t end = pos_;
    while (end < text_.size() && !is_line_end(text_[end])) ++end;
    std::string line = text_.substr(pos_, end - pos_);
    pos_ = end;
    if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    return line;
}

void SequentialReader::skip_blanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
}

std::string SequentialReader::read_item() {
    // Leading blanks and empty lines before an item are not items.
    while (true) {
        skip_blanks();
        if (pos_ < text_.size() && is_line_end(text_[pos_])) { ++pos_; continue; }
        break;
    }
    if (at_end()) throw RunTimeError(kInputPastEnd, name_);
    std::string item;
    if (text_[pos_] == '"') {
        ++pos_;
        while (pos_ < text_.size() && text_[pos_] != '"' && !is_line_end(text_[pos_])) item += text_[pos_++];
        if (pos_ < text_.size() && text_[pos_] == '"') ++pos_;
        skip_blanks();
    } else {
        while (pos_ < text_.size() && text_[pos_] != ',' && !is_line_end(text_[pos_])) item += text_[pos_++];
        while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.pop_back();
    }
    // Step over the separator that ends the item.
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    else {
        if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    }
    return item;
}

double SequentialReader::read_number() {
    const std::string item = read_item();
    // As the run time does, a text that is not a number reads as its leading
    // number, or 0: an optional sign, digits with at most one point, and an
    // exponent "E" or "D". Nothing else is taken as a number ("nan", "inf"
    // and "0x10" read as 0), and one too large to hold is error 6.
    std::size_t i = item.find_first_not_of(" \t");
    if (i == std::string::npos) return 0;
    std::string number;
    auto take_digits = [&] {
        const std::size_t from = i;
        while (i < item.size() && item[i] >= '0' && item[i] <= '9') number += item[i++];
        return i > from;
    };
    if (i < item.size() && (item[i] == '-' || item[i] == '+')) number += item[i++];
    bool any_digit = take_digits();
    if (i < item.size() && item[i] == '.') {
        number += item[i++];
        any_digit = take_digits() || any_digit;
    }
    if (!any_digit) return 0;
    if (i < item.size() && (item[i] == 'E' || item[i] == 'e' || item[i] == 'D' || item[i] == 'd')) {
        const std::string mantissa = number;   // "2E" alone is 2
        ++i;
        number += 'e';
        if (i < item.size() && (item[i] == '-' || item[i] == '+')) number += item[i++];
        if (!take_digits()) number = mantissa;
    }
    const double value = std::strtod(number.c_str(), nullptr);
    if (!std::isfinite(value)) throw RunTimeError(kOverflow, name_);
    return value;
}

SequentialWriter::SequentialWriter(const std::string& host_path) : path_(host_path) {}

void SequentialWriter::write_line(const std::string& line) { pending_ += line + "\r\n"; }

void SequentialWriter::close() {
    if (closed_) return;
    closed_ = true;
    // Written whole to a side file and renamed, so a failure leaves the old file intact.
    std::string temp = path_ + ".new";
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) throw RunTimeError(error_code_from_errno(errno), base_name(path_));
    bool ok = std::fwrite(pending_.data(), 1, pending_.size(), out) == pending_.size();
    int err = errno;
    if (std::fclose(out) != 0 && ok) { ok = false; err = errno; }
    if (!ok) {
        std::remove(temp.c_str());
        throw RunTimeError(error_code_from_errno(err), base_name(path_));
    }
    if (std::rename(temp.c_str(), path_.c_str()) != 0) {
        err = errno;
        std::remove(temp.c_str());
        throw RunTimeError(error_code_from_errno(err), base_name(path_));
    }
}

SequentialWriter::~SequentialWriter() {
    try {
        close();
    } catch (...) {
    }
}

}  // namespace daybook
