// The VAT in a discount taken under the prompt-payment rule "full": the
// sharing over the settled invoices' codes alone, with a table of cases,
// and a supplier payment through the real cash book, whose discount's VAT
// comes off the input VAT of the VAT file and the VAT account and off boxes
// 4 and 7 of the payment's quarter.
#include <gtest/gtest.h>

#include "core/money.h"
#include "period_end/vat_return_books.h"
#include "platform/run_time_error.h"
#include "posting/discount_vat.h"
#include "setup/settings_update.h"
#include "store/company_check.h"
#include "store/vat_record.h"
#include "tests/posting/cash_book_fixture.h"

namespace daybook::testing {
namespace {

constexpr int kDiscountAccount = 15;

InvoiceVatShares invoice(std::initializer_list<std::tuple<int, double, double>> codes) {
    InvoiceVatShares shares;
    for (const auto& [code, net, vat] : codes) {
        shares.gross[static_cast<std::size_t>(code - 1)] = net + vat;
        shares.vat[static_cast<std::size_t>(code - 1)] = vat;
        shares.total = round_money(shares.total + net + vat);
    }
    return shares;
}

struct Share {
    int code;
    double net, vat;
};

TEST(DiscountVat, TheDiscountIsSharedOverTheSettledInvoicesCodesToThePenny) {
    const InvoiceVatShares standard = invoice({{1, 100.00, 15.00}});
    const InvoiceVatShares mixed = invoice({{1, 100.00, 15.00}, {2, 85.00, 0.00}});
    const struct Case {
        const char* what;
        double discount;
        std::vector<SettledItem> items;
        std::vector<Share> shares;
    } cases[] = {
        {"one invoice at one code", 2.30, {{115.00, standard}}, {{1, 2.00, 0.30}}},
        {"by each code's gross", 4.00, {{200.00, mixed}}, {{1, 2.00, 0.30}, {2, 1.70, 0.00}}},
        // 115/315 of 3.15 on the first, 200/315 on the second: 2.30 at code 1
        // with 0.30 of VAT in it, 0.85 at code 2.
        {"two invoices by what is allocated to each", 3.15, {{115.00, standard}, {200.00, mixed}},
         {{1, 2.00, 0.30}, {2, 0.85, 0.00}}},
        // Posted before the entries file, or cash allocated to nothing: all
        // at code 1's rate, 15/115 of the discount.
        {"an invoice the entries file does not hold", 5.00, {{100.00, std::nullopt}}, {{1, 4.35, 0.65}}},
        {"no allocation", 5.00, {}, {{1, 4.35, 0.65}}},
        {"a zero-rated invoice", 1.00, {{85.00, invoice({{2, 85.00, 0.00}})}}, {{2, 1.00, 0.00}}},
        {"no discount", 0.00, {{115.00, standard}}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<EntryLine> lines = discount_vat_lines(c.discount, c.items, 0.15f, kDiscountAccount);
        ASSERT_EQ(lines.size(), c.shares.size()) << c.what;
        long long gross = 0;
        for (std::size_t n = 0; n < lines.size(); ++n) {
            EXPECT_EQ(lines[n].vat_code, c.shares[n].code) << c.what;
            EXPECT_DOUBLE_EQ(lines[n].net, c.shares[n].net) << c.what;
            EXPECT_DOUBLE_EQ(lines[n].vat, c.shares[n].vat) << c.what;
            EXPECT_EQ(lines[n].nominal_account, kDiscountAccount) << c.what;
            gross += pence_of(lines[n].net) + pence_of(lines[n].vat);
        }
        EXPECT_EQ(gross, pence_of(c.discount)) << c.what;
    }
}

TEST(DiscountVat, ADocumentWhoseVatWasOnTheDiscountedPriceHoldsNoneInItsDiscount) {
    // Invoice production's document of 100.00 at code 1 offering 2.5%: 14.63
    // of VAT on the discounted price, or 15.00 on the full price.
    const auto document = [](double vat, bool full_price) {
        LoggedEntry e;
        e.head.kind = EntryKind::kInvoice;
        e.head.gross = 100.00 + vat;
        EntryLine line;
        line.vat_code = 1;
        line.net = 100.00;
        line.vat = vat;
        e.lines = {line};
        LoggedDocument d;
        d.notes.discount_applies = true;
        d.notes.discount_rate = 2.5f;
        d.notes.vat_on_full_price = full_price;
        e.document = d;
        return e;
    };
    const struct {
        const char* what;
        LoggedEntry invoice;
        double discount, vat_in_it;
    } cases[] = {
        {"worked under the rule full", document(15.00, true), 2.88, 0.38},
        {"worked under the rule discounted", document(14.63, false), 2.87, 0.00},
    };
    for (const auto& c : cases) {
        const InvoiceVatShares shares = invoice_vat_shares(c.invoice);
        const std::vector<EntryLine> lines =
            discount_vat_lines(c.discount, {{c.invoice.head.gross, shares}}, 0.15f, kDiscountAccount);
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_DOUBLE_EQ(lines[0].vat, c.vat_in_it) << c.what;
        EXPECT_DOUBLE_EQ(round_money(lines[0].net + lines[0].vat), c.discount) << c.what;
    }
}

TEST(DiscountVat, ThePenceTheCodesLeaveGoToTheLargestShare) {
    // Thirds of a penny: 1.00 over three equal codes is 0.33 each and the
    // penny left to the first of the largest.
    const InvoiceVatShares thirds = invoice({{1, 10.00, 0.00}, {2, 10.00, 0.00}, {3, 10.00, 0.00}});
    const std::vector<EntryLine> lines = discount_vat_lines(1.00, {{30.00, thirds}}, 0.15f, kDiscountAccount);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_DOUBLE_EQ(lines[0].net, 0.34);
    EXPECT_DOUBLE_EQ(lines[1].net, 0.33);
    EXPECT_DOUBLE_EQ(lines[2].net, 0.33);
}

// A supplier paid 95.00 with 5.00 discount on 10.04.87 under the rule
// "full", for two invoices typed before the entries file: the discount
// holds 15/115 of itself as VAT at code 1's rate, 0.65.
class SupplierDiscountTest : public ::testing::Test {
protected:
    static void make(Workstation& w) {
        make_company(w, {}, {{1, "NORTHERN SUPPLIES"}});
        const ParsedChange full = parse_setting_change("prompt-payment-vat=full");
        ASSERT_TRUE(full.change) << full.error;
        ASSERT_TRUE(change_installation_settings(w.drives, std::span(&*full.change, 1)).written());
        VatRecord vat = vat_record(w);
        vat.total_input_vat = 15.00;
        write_raw_record(w, "VAT", kVatRecord, vat.encode());
        // The nominal ledger as the invoices left it: 15.00 of input VAT on
        // the VAT account, the 100.00 owed on creditors control, brought forward.
        for (const auto& [account, balance] : {std::pair{125, 15.00}, std::pair{129, -100.00}}) {
            NominalAccount a = nominal_account(w, "PDBSUMM", account);
            a.balance_brought_forward = a.current_balance = balance;
            write_raw_record(w, "PDBSUMM", account, a.encode());
        }
        add_items(w, 'P', {{1, "02.03.87", kInvoiceType, "NS100", -60.00}, {1, "05.02.87", kInvoiceType, "NS101", -40.00}});
        start_ledger(w, 'P', "", "100487");
        w.type(std::string(kStartOnFirstBank) + "{Enter}000101{Enter}1{Enter}95.00{Enter}5.00{Enter}{Enter}*{Enter}E{Enter}");
    }
    static constexpr const char* kEndOfRun = "E{Enter}N{Enter}";
    Workstation ws;
};

TEST_F(SupplierDiscountTest, TheVatInThePaymentsDiscountComesOffTheInputVatAndBoxesFourAndSeven) {
    ASSERT_NO_FATAL_FAILURE(make(ws));
    ws.type(kEndOfRun);
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN") << ws.screen_dump();
    ASSERT_EQ(ws.terminal.keys_left(), 0u);

    const std::vector<std::string> summary = summary_block(ws);
    ASSERT_GE(summary.size(), 11u);
    EXPECT_EQ(summary[6], at({{6, "   1"}, {12, "DISCOUNT"}, {66, "      4.35"}}));
    EXPECT_EQ(summary[7], at({{6, " 125"}, {12, "V.A.T. ON DISCOUNT"}, {66, "      0.65"}}));
    EXPECT_DOUBLE_EQ(vat_record(ws).total_input_vat, 14.35);
    EXPECT_NEAR(nominal_account(ws, "PDBSUMM", 1).current_balance, -4.35, 1e-9);
    EXPECT_NEAR(nominal_account(ws, "PDBSUMM", 125).current_balance, 14.35, 1e-9);
    EXPECT_NEAR(nominal_account(ws, "PDBSUMM", 129).current_balance, 0.00, 1e-9);
    const CompanyCheck check = check_company(ws.drives, {.compare_vat = true});
    EXPECT_TRUE(check.clean()) << ::testing::PrintToString(check.lines());

    const VatReturnBoxes boxes = read_vat_return_books(ws.drives).boxes({19870401, 19870630});
    EXPECT_EQ(boxes.box(4), -65);
    EXPECT_EQ(boxes.box(7), -435);
    EXPECT_EQ(boxes.box(1), 0);
    EXPECT_EQ(boxes.box(5), 65);
    EXPECT_FALSE(boxes.repayment());
}

TEST_F(SupplierDiscountTest, AStoppedRunsDiscountVatIsPostedByTheNextProgramAsItsOwnEndWouldHave) {
    Workstation ended;
    ASSERT_NO_FATAL_FAILURE(make(ended));
    ended.type(kEndOfRun);
    ASSERT_EQ(ended.run("cash_book"), "LDGMAIN");

    ASSERT_NO_FATAL_FAILURE(make(ws));
    EXPECT_THROW(ws.run("cash_book"), InputEnded);
    EXPECT_NEAR(nominal_account(ws, "PDBSUMM", 125).current_balance, 15.00, 1e-9) << "nothing posted before the end";
    start_ledger(ws, 'P', "", "100487");
    ws.type("{Enter}E{Enter}");
    ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN") << ws.screen_dump();
    for (const char* file : {"PDBSUMM", "VAT"}) {
        EXPECT_EQ(ws.folder.read(file), ended.folder.read(file)) << file << ": as the run's end posts it";
    }
    const CompanyCheck check = check_company(ws.drives, {.compare_vat = true});
    EXPECT_TRUE(check.clean()) << ::testing::PrintToString(check.lines());
}

}  // namespace
}  // namespace daybook::testing
