// Invoices and credit notes imported from CSV: the same entries keyed into
// ledger entry and imported leave byte for byte the same ledger, nominal and
// VAT files and the same printed daybook and summary, on both ledgers; a
// file with bad rows posts nothing and names each; an import stopped at any
// write leaves whole entries only, which the next posting program (ledger
// entry or another import) completes.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "exchange/invoice_import.h"
#include "platform/host_file.h"
#include "store/company_check.h"
#include "store/file_access.h"
#include "store/transaction_records.h"
#include "tests/exchange/exchange_fixture.h"
#include "tests/support/company.h"
#include "tests/support/folder_states.h"
#include "tests/support/printed_lines.h"

namespace daybook::testing {
namespace {

// One entry as both front ends take it: its rows for the file, and the keys
// ledger entry is typed with for the same entry.
struct Entry {
    std::string reference;
    std::string rows;   // CSV rows, each ended by CR LF
    std::string keys;   // from the date to the last analysis line
};

struct Ledger {
    char ledger;
    std::string settings;              // configuration characters changed
    std::vector<std::string> files;    // compared byte for byte
    std::vector<Entry> entries;
};

// Keys of one entry: date, account, type, reference, total and VAT, then
// each analysis line's value, VAT code and nominal account.
std::string keyed(const std::string& date, int account, char type, const std::string& reference,
                  const std::string& total, const std::string& vat,
                  const std::vector<std::array<std::string, 3>>& lines) {
    std::string keys = date + "{Enter}" + std::to_string(account) + "{Enter}" + type + "{Enter}" + reference +
                       "{Enter}" + total + "{Enter}" + vat + "{Enter}";
    for (const auto& [value, code, nominal] : lines) keys += value + "{Enter}" + code + "{Enter}" + nominal + "{Enter}";
    return keys;
}

// Three lines to three accounts and VAT codes, a credit note, an entry of
// pence whose sum is not exact in binary, and an entry of VAT alone dated
// last month.
const std::vector<Entry> kSalesEntries = {
    {"A100", "1987-03-10,1,invoice,A100,100.00,15.00,1,\r\n"
     "1987-03-10,1,invoice,A100,50.00,0.00,2,10\r\n"
     "1987-03-10,1,invoice,A100,20.00,3.00,1,2\r\n",
     keyed("100387", 1, '1', "A100", "188.00", "18.00", {{"100.00", "1", ""}, {"50.00", "2", "10"}, {"20.00", "1", "2"}})},
    {"CN1", "1987-03-12,2,credit_note,CN1,40.00,6.00,1,\r\n", keyed("120387", 2, '2', "CN1", "46.00", "6.00", {{"40.00", "1", ""}})},
    {"P7", "1987-03-15,4,invoice,P7,0.10,0.00,1,\r\n"
     "1987-03-15,4,invoice,P7,0.20,0.00,6,\r\n",
     keyed("150387", 4, '1', "P7", "0.30", "", {{"0.10", "1", ""}, {"0.20", "6", ""}})},
    {"V1", "1987-02-20,1,invoice,V1,0.00,17.50,1,\r\n", keyed("200287", 1, '1', "V1", "17.50", "17.50", {})},
};
const std::vector<Entry> kPurchaseEntries = {
    {"NT44", "1987-03-02,1,invoice,NT44,200.00,30.00,1,\r\n"
     "1987-03-02,1,invoice,NT44,80.00,12.00,1,16\r\n",
     keyed("020387", 1, '1', "NT44", "322.00", "42.00", {{"200.00", "1", ""}, {"80.00", "1", "16"}})},
    {"WC9", "1987-03-09,3,credit_note,WC9,20.00,3.00,1,\r\n", keyed("090387", 3, '2', "WC9", "23.00", "3.00", {{"20.00", "1", ""}})},
    {"EP1", "1987-03-14,4,invoice,EP1,12.34,0.00,3,40\r\n", keyed("140387", 4, '1', "EP1", "12.34", "0.00", {{"12.34", "3", "40"}})},
};

const Ledger kSales{'S', "", {"CUSTNA", "CUSTCTRL", "STRAN", "SDBSUMM", "SDBTRANS", "VAT"}, kSalesEntries};
// Purchase invoice numbering and PTRAN2 on: the numbers go the same way.
const Ledger kPurchase{'P', "25=Y 46=Y", {"SUPPNA", "SUPPCTRL", "PTRAN", "PTRAN2", "PDBSUMM", "PDBTRANS", "VAT"},
                       kPurchaseEntries};
void PrintTo(const Ledger& l, std::ostream* os) { *os << l.ledger; }

const std::string kHeader = "date,account,type,reference,net,vat,vat_code,nominal\r\n";

std::string file_of(const std::vector<Entry>& entries) {
    std::string csv = kHeader;
    for (const Entry& entry : entries) csv += entry.rows;
    return csv;
}

// Customers 1, 2 and 4 and suppliers 1, 3 and 4: account 3 of the sales
// ledger is free.
void make_company(Workstation& ws, const Ledger& l) {
    Company company(ws);
    company.customer(1, "ABLE ENGINEERING LTD");
    company.customer(2, "BAKER & SONS");
    company.customer(4, "CROWN STORES");
    company.supplier(1, "NORTHERN SUPPLIES");
    company.supplier(3, "WESTERN TIMBER");
    company.supplier(4, "EASTERN PAPER");
    if (!l.settings.empty()) company.settings(l.settings);
    company.start(l.ledger);
}

ImportReport import_file(Workstation& ws, char ledger, const std::string& csv) {
    return import_invoices(ws.drives, csv, {.ledger = ledger, .run_date = "150387", .tell = {}, .clock = &ws.clock},
                           ws.printer);
}

class InvoiceImport : public ::testing::TestWithParam<Ledger> {
protected:
    void SetUp() override {
        make_company(keyed, GetParam());
        make_company(imported, GetParam());
        set_syncing_to_disk(false);
    }
    void TearDown() override {
        set_file_fault(nullptr);
        set_syncing_to_disk(true);
    }
    Workstation keyed;
    Workstation imported;
};

TEST_P(InvoiceImport, TheSameEntriesKeyedAndImportedLeaveTheSameBooksAndTheSamePrintedPages) {
    std::string keys = "{Enter}";   // the printer warning
    for (const Entry& entry : GetParam().entries) keys += entry.keys;
    keyed.type(keys + "E{Enter}");
    ASSERT_EQ(keyed.run("ledger_entry"), "LDGMAIN");

    const ImportReport report = import_file(imported, GetParam().ledger, file_of(GetParam().entries));
    ASSERT_TRUE(report.ok()) << report.problems.front().reason;
    EXPECT_EQ(report.written, static_cast<int>(GetParam().entries.size()));

    for (const std::string& file : GetParam().files) {
        EXPECT_TRUE(imported.folder.read(file) == keyed.folder.read(file)) << file << " differs from the keyed run's";
    }
    // The daybook (every entry, every analysis line, the totals) and the
    // posting summary, byte for byte as ledger entry printed them.
    EXPECT_EQ(imported.printer.bytes(), keyed.printer.bytes());
    for (const Entry& entry : GetParam().entries) {
        EXPECT_EQ(printed_lines_with(imported, entry.reference + " ").size(), 1u) << entry.reference;
    }
    EXPECT_EQ(printed_lines_with(imported, "***** NOMINAL UPDATED *****").size(), 1u);
    EXPECT_EQ(run_files(imported), std::vector<std::string>{});
    const CompanyCheck check = check_company(imported.drives, {.compare_vat = true});
    EXPECT_TRUE(check.clean()) << ::testing::PrintToString(check.lines());
}

INSTANTIATE_TEST_SUITE_P(BothLedgers, InvoiceImport, ::testing::Values(kSales, kPurchase),
                         [](const ::testing::TestParamInfo<Ledger>& info) {
                             return std::string(info.param.ledger == 'S' ? "Sales" : "Purchase");
                         });

TEST(InvoiceImportRefusals, AFileWithBadRowsPostsNothingAndNamesEachRowWithItsReason) {
    Workstation ws;
    make_company(ws, kSales);
    const Snapshot before = snapshot(ws);
    std::string csv = kHeader +
                      "1987-03-10,1,invoice,OK1,100.00,15.00,1,\r\n"             // 2: good
                      "1987-03-10,9,invoice,R2,10.00,0.00,1,\r\n"                // 3: above the highest account
                      "1987-03-10,3,invoice,R3,10.00,0.00,1,\r\n"                // 4: a free account
                      "1987-02-30,1,invoice,R4,10.00,0.00,1,\r\n"                // 5: no such day
                      "15/03/87,1,invoice,R5,10.00,0.00,1,\r\n"                  // 6: not YYYY-MM-DD
                      "1987-03-10,1,invoiced,R6,10.00,0.00,1,\r\n"               // 7: type
                      "1987-03-10,1,invoice,R7,12.5,0.00,1,\r\n"                 // 8: amount
                      "1987-03-10,1,invoice,R8,10.00,0.00,7,\r\n"                // 9: VAT code
                      "1987-03-10,1,invoice,R9,10.00,0.00,1,24\r\n"              // 10: the control account
                      "1987-03-10,1,invoice,R10,-2.00,3.00,1,\r\n"               // 11: VAT above the total
                      "1987-03-10,1,invoice,TOOLONG,10.00,0.00,1,\r\n"           // 12: reference
                      "1987-03-10,1,invoice,R12,1500000.00,1500000.01,1,\r\n";   // 13: VAT above 1,500,000
    for (int n = 0; n < 10; ++n) csv += "1987-03-11,2,invoice,TEN,1.00,0.00,1,\r\n";   // 14-23: a tenth line
    const ImportReport report = import_file(ws, 'S', csv);

    std::vector<std::string> named;
    for (const ImportProblem& problem : report.problems) named.push_back(std::to_string(problem.line) + ": " + problem.reason);
    EXPECT_EQ(named, (std::vector<std::string>{
                         "3: account 9: LAST ACCOUNT IN CURRENT USE IS 4",
                         "4: account 3 is free (UNUSED)",
                         "5: date: \"1987-02-30\" is not a date written YYYY-MM-DD (1980 to 2079)",
                         "6: date: \"15/03/87\" is not a date written YYYY-MM-DD (1980 to 2079)",
                         "7: type: \"invoiced\" is neither invoice nor credit_note",
                         "8: net: \"12.5\" is not an amount (digits, and two after a point)",
                         "9: vat_code: VAT code \"7\" is not 1 to 6",
                         "10: nominal: nominal account 24 is not an analysis account of the sales ledger",
                         "11: the entry of line 11: the VAT 3.00 is more than the total 1.00",
                         "12: reference: 7 characters, at most 6",
                         "13: the entry of line 13: the VAT 1500000.01 is above 1500000.00",
                         "23: the entry of lines 14 to 23: more than 9 analysis lines",
                     }));
    EXPECT_EQ(report.written, 0);
    // Not a byte of the company changed, no run was started, nothing printed.
    EXPECT_EQ(snapshot(ws), before);
    EXPECT_EQ(run_files(ws), std::vector<std::string>{});
    EXPECT_EQ(ws.printer.bytes(), "");
}

// A spreadsheet saving the same entries writes Windows-1252, thousands
// separators and pound signs: the books come out as from the plain file.
TEST(InvoiceImportEncodings, AWindows1252FileWithPoundSignsAndThousandsPostsAsThePlainFileDoes) {
    Workstation plain;
    Workstation spreadsheet;
    make_company(plain, kSales);
    make_company(spreadsheet, kSales);
    set_syncing_to_disk(false);
    const std::string plain_csv = kHeader +
                                  "1987-03-10,1,invoice,CAF1,1000.00,150.00,1,\r\n"
                                  "1987-03-10,2,credit_note,CR1,12.00,1.80,1,\r\n";
    // "\xa3" is the pound sign in Windows-1252; "\xc9" is an E acute.
    const std::string spreadsheet_csv = kHeader +
                                        "1987-03-10,1,invoice,CAF1,\"\xa3" "1,000.00\",\xa3" "150.00,1,\r\n"
                                        "1987-03-10,2,credit_note,CR1,\xa3" "12.00,1.80,1,\r\n";
    ASSERT_TRUE(import_file(plain, 'S', plain_csv).ok());
    const ImportReport report = import_invoices(
        spreadsheet.drives, spreadsheet_csv, {.ledger = 'S', .run_date = "150387", .encoding = FileEncoding::kDetect, .tell = {}},
        spreadsheet.printer);
    set_syncing_to_disk(true);
    ASSERT_TRUE(report.ok()) << report.problems.front().reason;
    EXPECT_EQ(report.written, 2);
    for (const char* file : {"STRAN", "CUSTCTRL", "SDBSUMM", "SDBTRANS", "VAT"}) {
        EXPECT_TRUE(spreadsheet.folder.read(file) == plain.folder.read(file)) << file;
    }
}

// The tool says, before the entries it posts, that a file which is not
// UTF-8 was read as Windows-1252, as the account and stock imports do.
TEST(InvoiceImportEncodings, TheToolSaysAFileWasReadAsWindows1252) {
    Workstation ws;
    make_company(ws, kSales);
    TempFolder work;
    work.write("saved.csv", kHeader + "1987-03-10,1,invoice,CAF1,\"\xa3" "1,000.00\",\xa3" "150.00,1,\r\n");
    work.write("plain.csv", kHeader + "1987-03-10,1,invoice,CAF2,1000.00,150.00,1,\r\n");
    std::string err;
    const CommandResult saved = run_tool(
        "daybook-import", {"sales-invoices", "--run-date", "1987-03-15", work.file("saved.csv"), ws.folder.path()}, &err);
    EXPECT_EQ(saved.status, 0) << err;
    EXPECT_EQ(saved.out,
              "the file is not UTF-8: read as Windows-1252\n"
              "line 2: invoice CAF1 posted to account 1 ABLE ENGINEERING LTD, transaction 2\n"
              "daybook-import: 1 entry posted; the daybook and posting summary are printed\n");
    const CommandResult plain = run_tool(
        "daybook-import", {"sales-invoices", "--run-date", "1987-03-15", work.file("plain.csv"), ws.folder.path()}, &err);
    EXPECT_EQ(plain.status, 0) << err;
    EXPECT_EQ(plain.out.find("Windows-1252"), std::string::npos) << plain.out;
}

TEST(InvoiceImportRefusals, TheRealToolPostsARunOrRefusesTheFileWithEachLineNamed) {
    Workstation ws;
    make_company(ws, kSales);
    const std::string folder = ws.folder.path();
    TempFolder work;
    work.write("good.csv", file_of(kSalesEntries));
    work.write("bad.csv", kHeader + "1987-03-10,1,invoice,OK,1.00,0.00,1,\r\n1987-03-10,1,invoice,NO,1.00,0.00,9,\r\n");

    std::string err;
    const CommandResult refused =
        run_tool("daybook-import", {"sales-invoices", "--run-date", "1987-03-15", work.file("bad.csv"), folder}, &err);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(err, work.file("bad.csv") + ":3: vat_code: VAT code \"9\" is not 1 to 6\n"
                                          "daybook-import: nothing posted (1 problem)\n");
    EXPECT_EQ(refused.out, "");

    const CommandResult posted =
        run_tool("daybook-import", {"sales-invoices", "--run-date", "1987-03-15", work.file("good.csv"), folder}, &err);
    EXPECT_EQ(posted.status, 0) << err;
    EXPECT_EQ(posted.out,
              "lines 2 to 4: invoice A100 posted to account 1 ABLE ENGINEERING LTD, transaction 2\n"
              "line 5: credit note CN1 posted to account 2 BAKER & SONS, transaction 3\n"
              "lines 6 to 7: invoice P7 posted to account 4 CROWN STORES, transaction 4\n"
              "line 8: invoice V1 posted to account 1 ABLE ENGINEERING LTD, transaction 5\n"
              "daybook-import: 4 entries posted; the daybook and posting summary are printed\n");
    const std::string printed = ws.folder.read("printer.txt");
    EXPECT_NE(printed.find("SALES DAYBOOK"), std::string::npos);
    EXPECT_NE(printed.find("***** NOMINAL UPDATED *****"), std::string::npos);
    EXPECT_EQ(run_tool("daybook-check", {"--vat", folder}).status, 0);

    EXPECT_EQ(run_tool("daybook-import", {"sales-invoices", "--run-date", "1987-02-29", work.file("good.csv"), folder},
                       &err)
                  .status,
              2);
    EXPECT_EQ(err, "daybook-import: the run date \"1987-02-29\" is not a date written YYYY-MM-DD (1980 to 2079)\n");
}

// The import run in a child that stops itself just before write `stop_at`;
// the parent gets the number of entries it had been told were posted.
int import_stopped_at(Workstation& ws, const Ledger& l, int stop_at, bool kill) {
    int report[2];
    if (::pipe(report) != 0) throw std::runtime_error("pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        int count = 0, posted = 0;
        set_file_fault([&](FileOperation operation, const std::string&) {
            if (operation == FileOperation::kSync || ++count < stop_at) return 0;
            const char told = static_cast<char>('0' + posted);
            (void)!::write(report[1], &told, 1);
            if (kill) ::raise(SIGKILL);
            ::_exit(0);
        });
        try {
            import_invoices(ws.drives, file_of(l.entries),
                            {.ledger = l.ledger,
                             .run_date = "150387",
                             .tell = [&](const std::string& note) { posted += note.find(" posted to ") != std::string::npos; },
                             .clock = &ws.clock},
                            ws.printer);
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(4);   // the import ended without reaching the write
    }
    ::close(report[1]);
    char told = '?';
    const bool reported = ::read(report[0], &told, 1) == 1;
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!reported) throw std::runtime_error("the import ran to its end before write " + std::to_string(stop_at));
    return told - '0';
}

TEST_P(InvoiceImport, AnImportStoppedAtAnyWriteLeavesWholeEntriesOnlyAndTheNextRunCompletesIt) {
    Workstation& ws = imported;
    const Snapshot before = snapshot(ws);
    // A clean import, keeping the folder as it stands at each write of a
    // journal (before and after each update) and at the end.
    std::vector<Snapshot> states{before};
    int writes = 0;
    set_file_fault([&](FileOperation operation, const std::string& path) {
        if (operation == FileOperation::kSync) return 0;
        ++writes;
        if (operation == FileOperation::kWrite && path.find("/JNL.") != std::string::npos && snapshot(ws) != states.back())
            states.push_back(snapshot(ws));
        return 0;
    });
    ASSERT_TRUE(import_file(ws, GetParam().ledger, file_of(GetParam().entries)).ok());
    set_file_fault(nullptr);
    if (snapshot(ws) != states.back()) states.push_back(snapshot(ws));
    const std::size_t entries = GetParam().entries.size();
    ASSERT_EQ(states.size(), entries + 2) << "before, after each entry, after the run's end";
    restore(ws, before);
    std::printf("%c invoice import: stopped before each of %d writes, by _exit and by SIGKILL\n", GetParam().ledger,
                writes);

    for (bool kill : {false, true}) {
        for (int n = 1; n <= writes; ++n) {
            const std::string what = std::string(kill ? "SIGKILL" : "_exit") + " before write " + std::to_string(n);
            const int told = import_stopped_at(ws, GetParam(), n, kill);
            {
                // Opening the company finishes or drops the update the stop left.
                FileAccess files(ws.drives);
                files.open(1, GetParam().files[2], kTransactionRecordLength);
            }
            const int state = matching_state(snapshot(ws), states);
            ASSERT_GE(state, 0) << what << ": not a state between updates; differing from before: "
                                << differing(snapshot(ws), before);
            // States 1 to N hold the first 1 to N entries, whole.
            EXPECT_GE(state, told) << what << ": an entry told as posted was lost";

            // The next posting program (ledger entry after a kill, another
            // import after an exit) completes a run stopped with entries on
            // the ledger, and the books check clean.
            ws.printer = CapturedPrinter();
            ws.terminal.clear_output();
            bool told_completed = false;
            if (kill) {
                ws.type("{Enter}E{Enter}");
                ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN") << what;
                told_completed = output_contains(ws, "STOPPED RUN OF 15.03.87 POSTED TO THE NOMINAL LEDGER");
            } else {
                const ImportReport next = import_file(ws, GetParam().ledger, kHeader + GetParam().entries.back().rows);
                ASSERT_TRUE(next.ok()) << what;
                told_completed = next.notes.front() ==
                                 "STOPPED RUN OF 15.03.87 POSTED TO THE NOMINAL LEDGER - SUMMARY PRINTED";
            }
            const bool stopped_with_entries = state >= 1 && state <= static_cast<int>(entries);
            EXPECT_EQ(!printed_lines_with(ws, "RECOVERED RUN OF 15.03.87 - POSTED ON RESTART").empty(),
                      stopped_with_entries)
                << what << " (state " << state << ")";
            EXPECT_EQ(told_completed, stopped_with_entries) << what;
            EXPECT_EQ(run_files(ws), std::vector<std::string>{}) << what;
            const CompanyCheck check = check_company(ws.drives, {.compare_vat = true});
            EXPECT_TRUE(check.clean()) << what << " (state " << state << "): " << ::testing::PrintToString(check.lines());
            if (HasFatalFailure()) return;
            restore(ws, before);
        }
    }
}

}  // namespace
}  // namespace daybook::testing
