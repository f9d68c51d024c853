// The line printer: a stream of bytes. The real one appends to a file or
// feeds a spooling command; tests capture the bytes.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace daybook {

// One account's document among the printed pages: a statement, a
// remittance advice.
struct AccountDocument {
    std::string_view kind;   // "statement", "remittance"
    char ledger = 'S';       // 'S' sales, 'P' purchase
    int account = 0;
    float date = 0;          // YYMMDD, the run date
    // A further part of a document this run has printed already (its second
    // copy, a second payment to the same supplier): added to it, where a
    // document of a run of its own starts afresh.
    bool continued = false;
};

class Printer {
public:
    virtual ~Printer() = default;
    virtual void write(std::string_view bytes) = 0;
    // Where an account's document starts and ends among the bytes written,
    // for a printer that files each account's pages apart (one PDF per
    // account); every other printer prints on. A printer that holds bytes
    // back must pass on what it holds before it passes these on.
    virtual void begin_account_document(const AccountDocument& /*document*/) {}
    virtual void end_account_document() {}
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
