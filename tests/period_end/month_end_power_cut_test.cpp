// Power cuts in a month-end (tests/support/power_cut_model.h): the open-item
// sales ledger (the transaction file replaced by the month-end's work file),
// the purchase ledger with PTRAN2 (two files replaced) and a balance-forward
// year end (the transaction file cut short). Every state a power cut may
// leave, after the next program (on a machine started again) has opened the
// company, holds the ledger's files exactly as before the month-end or as
// after it, and as after it once the month-end had said it was done;
// validation then balances, the books check clean, and from the books as
// before a second month-end reaches exactly the after-state.
#include <gtest/gtest.h>

#include <functional>

#include "platform/host_file.h"
#include "store/checkpoint.h"
#include "store/company_check.h"
#include "store/file_access.h"
#include "tests/period_end/period_end_books.h"
#include "tests/support/company.h"
#include "tests/support/power_cut_model.h"
#include "tests/support/printed_lines.h"

namespace daybook::testing {
namespace {

// A balance-forward ledger at its year end: two customers' items, aged.
void balance_forward_books(Company& company, Workstation& ws) {
    company.settings("2=B").start('S');
    company.customer(1, "ABLE ENGINEERING LTD").invoice("INV1", 60.00, 870301).invoice("INV2", 40.00, 870120);
    company.customer(2, "BAKER & SONS").invoice("INV3", 25.00, 861210);
    set_aged(ws, 'S', 1, 60.00, 0, 40.00, 0);
    set_aged(ws, 'S', 2, 0, 0, 0, 25.00);
    set_nominal_balance(ws, "SDBSUMM", 24, 125.00);
}

struct Books {
    const char* name;
    char ledger;
    std::function<void(Company&, Workstation&)> make;
    bool year_end = false;
};
void PrintTo(const Books& b, std::ostream* out) { *out << b.name; }

// The ledger's files of a state: every file of the company folder itself,
// the journals and the work files aside (as ledger_image takes them).
FolderImage ledger_files(const FolderState& state) {
    FolderImage files;
    for (const auto& [path, bytes] : state.files) {
        if (path.find('/') != std::string::npos || path.ends_with(".WRK")) continue;
        files[path] = bytes;
    }
    return files;
}

class MonthEndPowerCut : public ::testing::TestWithParam<Books> {
protected:
    void SetUp() override {
        GetParam().make(company, ws);
        checkpoint(ws.drives);   // whatever the fixture wrote, on the disk and needless
    }
    Workstation ws;
    Company company{ws};
};

TEST_P(MonthEndPowerCut, EveryStateAPowerCutLeavesEndsAsBeforeOrAfterTheMonthEnd) {
    const std::string keys = month_end_keys(GetParam().year_end);
    bool ended = false;
    const PowerCutModel model = PowerCutModel::record(
        ws.folder.path(),
        [&] {
            ws.type(keys);
            if (ws.run("month_end") != "LDGMAIN") throw std::runtime_error("the month-end did not end");
            ended = true;
        },
        [&] { return ended ? 1 : 0; });
    const FolderImage before = ledger_files(model.before());
    const FolderImage after = ledger_files(model.states_at([](const std::string&) { return false; }).back());
    ASSERT_NE(differing_files(before, after), "") << "the month-end changed nothing";

    const std::vector<PowerCutModel::CrashState> states = model.crash_states();
    std::printf("%s: %zu changes, %zu states a power cut may leave\n", GetParam().name, model.changes().size(),
                states.size());
    ASSERT_GT(states.size(), 50u);
    const std::vector<std::string> failures = model.check_each(ws.folder.path(), states, [&](const auto& state) {
        set_syncing_to_disk(false);   // what the next programs do need not outlast another power cut
        {
            FileAccess files(ws.drives);
            files.open(1, GetParam().ledger == 'S' ? "CUSTCTRL" : "SUPPCTRL", kAccountRecordLength);
        }
        const FolderImage now = ledger_image(ws);
        const bool as_before = now == before, as_after = now == after;
        if (!as_before && !as_after) {
            return "neither before nor after: differing from before " + differing_files(before, now) +
                   "; from after " + differing_files(after, now);
        }
        if (state.acknowledged > 0 && !as_after) return std::string("the month-end said it was done, and is lost");
        ws.printer = CapturedPrinter();
        ws.type("Y{Enter}");
        if (ws.run("validation") != "LDGMAIN") return std::string("validation did not end");
        if (printed_lines_with(ws, "***   TOTALS BALANCE   ***").size() != 1) return std::string("validation: totals");
        const CompanyCheck check = check_company(ws.drives);
        if (!check.clean()) return "the books: " + check.lines().front();
        if (as_before) {
            ws.type(keys);
            if (ws.run("month_end") != "LDGMAIN") return std::string("the second month-end did not end");
            if (ledger_image(ws) != after) return "the second month-end: " + differing_files(after, ledger_image(ws));
        }
        return std::string();
    });
    EXPECT_EQ(failures.size(), 0u) << failures.size() << " of " << states.size() << " states; the first: "
                                   << (failures.empty() ? "" : failures.front());
}

INSTANTIATE_TEST_SUITE_P(MonthEnd, MonthEndPowerCut,
                         ::testing::Values(Books{"open_item_sales", 'S', open_item_sales_books},
                                           Books{"purchase_with_ptran2", 'P', purchase_books_with_ptran2},
                                           Books{"balance_forward_year_end", 'S', balance_forward_books, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace daybook::testing
