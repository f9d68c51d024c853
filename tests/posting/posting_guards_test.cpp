// Damage a posting run used to take without a word: each now stops the run
// with run-time error 100 naming the file and record, before anything of
// the update is written. And the transaction file's last records: a warning
// at the start of the run, an entry refused when no record is left.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/run_time_error.h"
#include "store/record_bytes.h"
#include "tests/support/company.h"
#include "tests/support/printed_lines.h"

namespace daybook::testing {
namespace {

// Each string keys one invoice up to its last field. The Enter for the printer warning and the
// closing "E" are left to the caller, so a string can stand first in a run that stops on an error
// or be followed by the end of the run.
constexpr char kEntryTo1[] = "{Enter}1{Enter}{Enter}G1{Enter}115.00{Enter}15.00{Enter}{Enter}{Enter}{Enter}";
constexpr char kEntryTo2[] = "{Enter}2{Enter}{Enter}G2{Enter}11.50{Enter}1.50{Enter}{Enter}{Enter}{Enter}";

// A sales ledger after one run: account 1 holds record 2, the nominal
// accounts postings 2 to 4.
std::unique_ptr<Workstation> company_after_one_run() {
    auto ws = std::make_unique<Workstation>();
    Company company(*ws);
    company.customer(1, "ABLE ENGINEERING LTD");
    company.customer(2, "BAKER & SONS");
    company.supplier(1, "NORTHERN SUPPLIES");
    company.start('S');
    // The file's first record holds its last-used number, so the first entry lands in record 2,
    // and "E" then ends the run and posts its nominal side.
    ws->type(std::string("{Enter}") + kEntryTo1 + "E{Enter}");
    // EXPECT, since ASSERT returns without a value and this function must return the workstation.
    EXPECT_EQ(ws->run("ledger_entry"), "LDGMAIN");
    return ws;
}

// Records count from 1, so record 2 starts one `length` into the file. The whole file is read,
// patched and written back; `change` must keep the record's length, or every record after it would
// shift.
void change_record(Workstation& ws, const std::string& file, std::size_t length, long record,
                   const std::function<void(Record&)>& change) {
    std::string bytes = ws.folder.read(file);
    Record r = bytes.substr(static_cast<std::size_t>(record - 1) * length, length);
    change(r);
    bytes.replace(static_cast<std::size_t>(record - 1) * length, length, r);
    ws.folder.write(file, bytes);
}

// Joins whole files, each under its name, so that one comparison shows a change to any byte. Both
// sides must list the files in the same order.
std::string contents(const Workstation& ws, const std::vector<std::string>& files) {
    std::string all;
    for (const std::string& f : files) all += f + ":" + ws.folder.read(f) + "|";
    return all;
}

TEST(PostingGuards, DamageStopsTheRunBeforeAnythingOfTheUpdateIsWritten) {
    const std::vector<std::string> ledger_files = {"CUSTCTRL", "STRAN", "SDBSUMM", "SDBTRANS", "VAT"};
    // For damage met only at the end of the run: by then the entry is rightly on the ledger, so
    // CUSTCTRL and STRAN are left out.
    const std::vector<std::string> nominal_files = {"SDBSUMM", "SDBTRANS", "VAT"};
    struct Case {
        std::string what;
        std::function<void(Workstation&)> damage;
        std::string keys;                        // after the printer warning
        std::string subject;                     // of error 100
        const std::vector<std::string>* untouched;
    };
    // In the first two cases account 1's own pointers are broken, so the entry goes to account 1.
    // In the third the last-used number falls from 2 to 1, so the next entry would take record 2,
    // which account 1 still holds; keying it to account 2, which has no entries, leaves that clash
    // as the only thing to find.
    const std::vector<Case> cases = {
        {"an account's last pointer of -1",
         [](Workstation& ws) { change_record(ws, "CUSTCTRL", kAccountRecordLength, 1, [](Record& r) { put_le16(r, 2, -1); }); },
         kEntryTo1, "STRAN record -1", &ledger_files},
        {"a last pointer under no first pointer",
         [](Workstation& ws) { change_record(ws, "CUSTCTRL", kAccountRecordLength, 1, [](Record& r) { put_le16(r, 0, 0); }); },
         kEntryTo1, "STRAN record 2", &ledger_files},
        {"the ledger's last-used number set behind",
         [](Workstation& ws) { change_record(ws, "STRAN", kTransactionRecordLength, 1, [](Record& r) { put_le16(r, 4, 1); }); },
         kEntryTo2, "STRAN record 2", &ledger_files},
        // Found as the run starts, before any entry reaches the ledger.
        {"the nominal last-used number set behind",
         [](Workstation& ws) {
             // Postings 2 to 4 exist; with the last-used number put back from 4 to 2, a link to
             // posting 3 points past the end.
             change_record(ws, "SDBTRANS", kNominalTransactionRecordLength, 1, [](Record& r) { put_le16(r, 4, 2); });
         },
         std::string(kEntryTo2) + "E{Enter}", "SDBSUMM record 24: first link 3 past the end (last used 2)", &ledger_files},
        {"an emptied VAT file", [](Workstation& ws) { ws.folder.write("VAT", ""); },
         std::string(kEntryTo2) + "E{Enter}", "VAT record 1", &nominal_files},
        {"a VAT file cut short", [](Workstation& ws) { ws.folder.write("VAT", ws.folder.read("VAT").substr(0, 200)); },
         std::string(kEntryTo2) + "E{Enter}", "VAT record 1", &nominal_files},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Workstation> ws = company_after_one_run();
        c.damage(*ws);
        // Taken after the damage, so that only what the run itself writes can make a difference.
        const std::string before = contents(*ws, *c.untouched);
        ws->type("{Enter}" + c.keys);
        // Stays 0 if the run ends without an error, which then fails the check on the code.
        int code = 0;
        std::string subject;
        try {
            ws->run("ledger_entry");
        } catch (const RunTimeError& e) {
            code = e.code();
            subject = e.subject();
        }
        EXPECT_EQ(code, kCorruptChain) << c.what;
        EXPECT_EQ(subject, c.subject) << c.what;
        EXPECT_EQ(contents(*ws, *c.untouched), before) << c.what << ": something was written";
    }
}

TEST(PostingGuards, ANearlyFullTransactionFileIsToldAtTheStartAndAFullOneRefusesTheEntry) {
    std::unique_ptr<Workstation> ws = company_after_one_run();
    // 32,300 records used: 467 left.
    change_record(*ws, "STRAN", kTransactionRecordLength, 1, [](Record& r) { put_le16(r, 4, 32300); });
    // A run with no entry is enough, since the warning comes at the start: 32767 - 32300 = 467.
    ws->type("{Enter}");
    ws->type("E{Enter}");
    ASSERT_EQ(ws->run("ledger_entry"), "LDGMAIN");
    EXPECT_NE(ws->terminal.output().find("ONLY 467 TRANSACTION RECORDS LEFT - THE MONTH-END COMPACTS THE FILE"),
              std::string::npos);

    // 32767 is the highest number a signed 16-bit field can hold, so no further record can be
    // numbered.
    change_record(*ws, "STRAN", kTransactionRecordLength, 1, [](Record& r) { put_le16(r, 4, 32767); });
    const std::string before = contents(*ws, {"CUSTCTRL", "STRAN", "SDBTRANS"});
    // Drops the first run's screen output, so the message looked for below can only come from this
    // run.
    ws->terminal.clear_output();
    ws->type(std::string("{Enter}") + kEntryTo2);
    ws->type("E{Enter}");
    ASSERT_EQ(ws->run("ledger_entry"), "LDGMAIN") << "the run goes on after the refusal";
    EXPECT_NE(ws->terminal.output().find(
                  "TRANSACTION FILE FULL - ENTRY NOT POSTED - RUN THE MONTH-END TO COMPACT IT"),
              std::string::npos);
    EXPECT_EQ(contents(*ws, {"CUSTCTRL", "STRAN", "SDBTRANS"}), before);
    // The printer still holds the earlier run's lines, but those carry G1, so any G2 line would
    // come from the refused entry.
    EXPECT_TRUE(printed_lines_with(*ws, "G2").empty()) << "no daybook line for the refused entry";
}

}  // namespace
}  // namespace daybook::testing
