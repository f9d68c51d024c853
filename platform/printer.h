// The line printer: a stream of bytes. The real one appends to a file or
// feeds a spooling command; tests capture the bytes.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/held_output.h"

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
    // Sends on at once whatever has been written and is still held. The
    // suite calls it before a program waits for a key or for a record
    // another terminal holds, and when a program ends.
    virtual void flush() {}
};

// Appends to a file, or pipes to a command when the destination starts "|".
// What is written is held and sent in pieces of up to kHeldBytes (a
// statement page is about 2.6 KB, a daybook line under 100 bytes), at the
// latest at flush(), when the printer is destroyed, at the process's exit
// or on a fatal signal (platform/held_output.h): the same bytes in the same
// order as if each write went out at once. A printer that cannot be written
// to (a full disk, a spooler that stopped reading) is a run-time error from
// the write() that fills the buffer or from flush().
class SpoolPrinter : public Printer {
public:
    static constexpr std::size_t kHeldBytes = 64 * 1024;

    explicit SpoolPrinter(std::string destination);
    ~SpoolPrinter() override;
    SpoolPrinter(const SpoolPrinter&) = delete;
    SpoolPrinter& operator=(const SpoolPrinter&) = delete;
    void write(std::string_view bytes) override;
    void flush() override;

private:
    void open();
    std::string destination_;
    std::FILE* pipe_ = nullptr;   // the spooling command, written through its descriptor
    int fd_ = -1;
    HeldBytes held_;
};

}  // namespace daybook
