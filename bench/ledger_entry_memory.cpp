// Peak memory of one long ledger entry run: N invoices typed in one run on
// a generated company, the screen and printer output thrown away, and the
// process's peak resident set size printed at the end. Run it for two
// values of N: the peak must not grow with the number of entries.
//
//     ledger_entry_memory 10000
//     ledger_entry_memory 30000
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/run_time_error.h"
#include "setup/company_files.h"
#include "store/account_records.h"
#include "store/file_access.h"
#include "store/transaction_records.h"
#include "tests/support/generated_company.h"
#include "tests/support/workstation.h"

namespace daybook {
namespace {

constexpr int kAccounts = 200;

// Keys from a script, every byte written dropped.
class SilentTerminal : public Terminal {
public:
    explicit SilentTerminal(int entries) : entries_(entries) {}
    void write(std::string_view) override {}
    int read_key() override {
        if (keys_.empty()) refill();
        if (keys_.empty()) throw InputEnded("keys spent");
        const int key = keys_.front();
        keys_.pop_front();
        return key;
    }

private:
    // One entry's keys at a time, so the script itself takes no room.
    void refill() {
        std::string keys;
        if (typed_ == 0) keys = "\r";   // the printer warning
        if (typed_ < entries_) {
            const int n = typed_++;
            keys += "\r" + std::to_string(1 + n % kAccounts) + "\r\rB" + std::to_string(n % 100000) +
                    "\r115.00\r15.00\r\r\r\r";
        } else if (typed_ == entries_) {
            ++typed_;
            keys += "E\r";
        }
        for (char c : keys) keys_.push_back(c == '\r' ? kKeyEnter : c);
    }
    int entries_;
    int typed_ = 0;
    std::deque<int> keys_;
};

class DroppedPrinter : public Printer {
public:
    void write(std::string_view) override {}
};

void generate_company(testing::Workstation& ws) {
    testing::generate_customers_company(ws, "MEMORY TRADING CO", kAccounts);
}

}  // namespace
}  // namespace daybook

int main(int argc, char** argv) {
    using namespace daybook;
    const int entries = argc > 1 ? std::atoi(argv[1]) : 30000;
    testing::Workstation ws;
    generate_company(ws);
    SilentTerminal terminal(entries);
    DroppedPrinter printer;
    Station station{ws.common, terminal, printer, ws.drives, ws.clock, ws.station.programs};
    const ProgramEntry* program = station.programs.find("ledger_entry");
    const std::string next = program->run(station);
    FileAccess files(ws.drives);
    files.open(1, "STRAN", kTransactionRecordLength);
    const long posted = LedgerControl::decode(files.read(1, kLedgerControlRecord)).last_record_used - 1;
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("entries %d posted %ld chained to %s peak RSS %ld KB\n", entries, posted, next.c_str(), usage.ru_maxrss);
    return posted == entries && next == "LDGMAIN" ? 0 : 1;
}
