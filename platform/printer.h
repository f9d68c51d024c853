// The line printer: a stream of bytes. The real one appends to a file or
// feeds a spooling command; tests capture the bytes.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace daybook {

class Printer {
public:
    virtual ~Printer() = default;
    virtual void write(std::string_view bytes) = 0;
};

// Appends to a file, or pipes to a command when the destination starts "|".
class SpoolPrinter : public Printer {
public:
    explicit SpoolPrinter(std::string destination);
    ~SpoolPrinter() override;
    SpoolPrinter(const SpoolPrinter&) = delete;
    SpoolPrinter& operator=(const SpoolPrinter&) = delete;
    void write(std::string_view bytes) override;

private:
    void open();
    std::string destination_;
    std::FILE* stream_ = nullptr;
    bool is_pipe_ = false;
};

}  // namespace daybook
