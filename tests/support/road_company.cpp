// Making the road tests' company and reading it back.
#include "tests/support/road_company.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "setup/company_files.h"
#include "store/file_access.h"
#include "store/ledger_books.h"
#include "store/status_file.h"
#include "store/transaction_chain.h"
#include "tests/support/shell_command.h"
#include "tests/support/tmux_session.h"

namespace daybook::testing {

namespace {
const std::string kInstall = std::string(DAYBOOK_SOURCE_DIR) + "/install/";
}

std::string built(std::string_view program) { return std::string(DAYBOOK_BIN_DIR) + "/" + std::string(program); }

// Binary mode keeps every byte as stored. A file that cannot be opened gives "", the same as an
// empty one.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string dump_record(const TempFolder& folder, const std::string& file, long record) {
    return run_command(built("daybook-dump") + " " + folder.file(file) + " --record " + std::to_string(record) + " --raw").out;
}

// Opens the two files under numbers 2 and 3, the same numbers the append is then given, so the two
// places must change together.
void add_road_invoice(const TempFolder& folder, int account, const std::string& reference, double amount,
                      float date) {
    const Drives drives(folder.path());
    FileAccess files(drives);
    files.open(2, "C:STRAN", kTransactionRecordLength);
    files.open(3, "C:CUSTCTRL", kAccountRecordLength);
    LedgerTransaction invoice;
    invoice.date = date;
    invoice.type = kInvoiceType;
    invoice.reference = reference;
    invoice.amount = amount;
    AppendOptions options;
    // The amount goes into the month and the balance alike, so an invoice of 115.00 raises both by
    // 115.00.
    options.update_control = [amount](AccountBalance& balance) {
        balance.current_month += amount;
        balance.account_balance += amount;
    };
    append_transaction(files, 2, 3, account, invoice, true, options);
    files.close_all();
}

// Finds the title with two blanks before it, then steps back over the digits. In "12  TITLE" the
// match is at 2, the walk stops at 0 and "12" is returned. A title with no digit just before the
// blanks also gives "".
std::string menu_number(const std::string& screen, const std::string& title) {
    const std::size_t at = screen.find("  " + title);
    if (at == std::string::npos) return "";
    std::size_t first = at;
    while (first > 0 && screen[first - 1] >= '0' && screen[first - 1] <= '9') --first;
    return screen.substr(first, at - first);
}

namespace {
// With no text only Enter is pressed, which takes what the screen already offers.
void enter_in(TmuxSession& session, const std::string& text = "") {
    if (!text.empty()) session.type(text);
    session.key("Enter");
}
}  // namespace

// Waits for a text of the next screen wherever the program changes screens, so that keys do not
// run ahead of it. A failed ASSERT leaves only this function; the caller carries on unless it
// checks for a fatal failure itself.
void key_an_invoice_in_a_run(TmuxSession& session) {
    enter_in(session, menu_number(session.capture(), "INVOICE/CREDIT NOTE LEDGER ENTRY"));
    ASSERT_TRUE(session.wait_for("YOUR PRINTER  MUST")) << session.capture();
    enter_in(session);
    ASSERT_TRUE(session.wait_for("SALES INVOICE/CREDIT NOTE - LEDGER ENTRY")) << session.capture();
    enter_in(session);   // the run date
    enter_in(session, "1");
    // The name is that of the default first customer, so a company set up with another one in
    // account 1 stops here.
    ASSERT_TRUE(session.wait_for("ABLE ENGINEERING LTD")) << session.capture();
    enter_in(session);   // an invoice
    enter_in(session, "INV001");
    enter_in(session, "115.00");
    enter_in(session, "15.00");
    // The sale value is the total less the VAT: 115.00 - 15.00 = 100.00.
    ASSERT_TRUE(session.wait_for("SALE VALUE      100.00")) << session.capture();
    enter_in(session);   // the whole net
    enter_in(session);   // VAT code 1
    enter_in(session);   // the default sales account
    ASSERT_TRUE(session.wait_for("  1  SALES 1")) << session.capture();
}

bool start_to_ledger_menu(TmuxSession& session, char ledger, const std::string& run_date) {
    if (!session.wait_for("PRESS ANY KEY TO CONTINUE")) return false;
    session.key("Enter");
    if (!session.wait_for("Run Date")) return false;
    session.type(run_date);
    session.key("Enter");
    session.type(std::string(1, ledger));
    session.key("Enter");
    // Any letter but 'P' waits for the sales menu.
    return session.wait_for(ledger == 'P' ? "PURCHASE LEDGER MENU" : "SALES LEDGER MENU");
}

void install_road_company(const TempFolder& folder, const RoadCompany& road) {
    for (const char* file : {"STATUS", "PRINTERS.DRV", "SDBSUMM.TAB", "PDBSUMM.TAB", "INVOICE.LU", "STATMNT.LU"}) {
        folder.write(file, read_file(kInstall + file));
    }
    std::string status = read_status_line(kInstall + "STATUS");
    // Positions count from 1, so {5, 'Y'} sets status[4]; each must lie within the status line.
    // The change is made to the line in memory, which is then handed to the creation of the
    // company's files.
    for (const auto& [position, value] : road.settings) status[static_cast<std::size_t>(position - 1)] = value;
    NewCompany company;
    company.name = road.name;
    company.sales_accounts = road.accounts;
    company.purchase_accounts = road.accounts;
    const Drives drives(folder.path());
    create_company_files(drives, status, company);

    FileAccess files(drives);
    CommonArea common;
    common.ledger = "S";
    common.ledger_path = "C:";
    select_ledger(common, 'S');
    LedgerBooks books(files, common, kAccountProgramFiles);
    books.open_accounts();
    // The header is a local copy, held while the names are written; a change to it counts only
    // through the release below.
    LedgerControl header = books.hold_header();
    int number = 0;
    for (const std::string& customer : road.customers) {
        AccountName name = AccountName::free();
        name.account_name = customer;
        // Pads the name with blanks to the field's width, and cuts a longer one to it.
        name.account_name.resize(AccountName::kAccountNameWidth, ' ');
        books.write_account_name(++number, name);
    }
    // The highest account is only ever raised: with two customers a header at 0 goes to 2, and one
    // already at 5 stays.
    if (number > header.highest_account) header.highest_account = number;
    books.release_header(header);
    books.close_all();
}

}  // namespace daybook::testing
