// The company of the road tests, which run the built programs in a real
// terminal: made in a folder by data set-up's own code beside the shipped
// installation files, with live customers from account 1; and the readers
// those tests check the books with afterwards (the dump tool, the printer
// file).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/temp_folder.h"

namespace daybook::testing {

struct RoadCompany {
    std::string name = "ROAD TEST LTD";
    int accounts = 20;                                        // on each ledger
    std::vector<std::pair<int, char>> settings;               // configuration characters changed
    std::vector<std::string> customers = {"ABLE ENGINEERING LTD"};
};

// The shipped STATUS, PRINTERS.DRV, posting tables and layouts copied in,
// the company's files created, and the customers made live as accounts 1, 2, ...
void install_road_company(const TempFolder& folder, const RoadCompany& company = {});

// An open-item sales invoice of `amount` appended to customer `account`'s
// chain by the store's own append, in the current month and the balance.
void add_road_invoice(const TempFolder& folder, int account, const std::string& reference, double amount,
                      float date);

// A built program or tool, by name: its path in the build's bin folder.
std::string built(std::string_view program);
std::string read_file(const std::string& path);
// One record of a data file as daybook-dump --raw shows it: every number as stored.
std::string dump_record(const TempFolder& folder, const std::string& file, long record);
inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The number a menu on the screen shows before a program's title ("" when
// the title is not there).
std::string menu_number(const std::string& screen, const std::string& title);

// From start-up's notice through the run date (DDMMYY) to the choice of
// ledger ('S' or 'P'); true once the ledger's menu is on the screen.
class TmuxSession;
[[nodiscard]] bool start_to_ledger_menu(TmuxSession& session, char ledger = 'S', const std::string& run_date = "150387");

// From the sales ledger menu, in ledger entry: an invoice of 115.00 with
// 15.00 VAT to customer 1 (ABLE ENGINEERING LTD), reference INV001, on the
// run date, its whole net to the default sales account; the run left open
// at the next entry's date.
void key_an_invoice_in_a_run(TmuxSession& session);

}  // namespace daybook::testing
