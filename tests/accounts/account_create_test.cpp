// Creating accounts: the choice of number, the account screen, and the
// records and ledger header written.
#include <gtest/gtest.h>

#include "accounts/account_create.h"
#include "platform/run_time_error.h"
#include "store/file_access.h"
#include "tests/support/company.h"
#include "tests/support/lock_trace.h"

namespace daybook {
namespace {

using testing::Workstation;

// Types keys into the account creation program LDG11 and checks the screen it leaves, the name,
// balance and extension records, and the ledger header. A test puts its accounts and discount
// table into the company first, then calls start, then run for a session that ends by itself or
// run_to for one stopped at a question. The readers name, balance and highest go by the ledger
// letter start last kept, so a purchase ledger test must start with 'P' before it reads anything.
// A second run in the same test begins the program again from the number question, on the files
// and bell count the first one left.
class CreateAccount : public ::testing::Test {
protected:
    // Keeps the ledger letter as well as passing it on, so that what the readers fetch comes from
    // the ledger the program was started for.
    void start(char ledger = 'S', std::string_view settings = "") {
        ledger_ = ledger;
        company.settings(settings).start(ledger);
    }
    // Runs create to the end of the keys given plus "E" at the number.
    std::string run(std::string_view keys) {
        ws.type(keys);
        // Once an account is ended with its own E the program asks for a number again, and this E
        // answers that question. The keys given must therefore finish at the number question and
        // not inside an account.
        ws.type("E{Enter}");
        std::string next = ws.run("LDG11");
        // A key left over would mean that the program ended sooner than the test supposes, and
        // that the checks after it look at the wrong session.
        EXPECT_EQ(ws.terminal.keys_left(), 0u);
        return next;
    }
    // Runs until the keys run out, to look at the screen there.
    void run_to(std::string_view keys) {
        ws.type(keys);
        // InputEnded comes when the program asks for a key and none is left, so the screen stays
        // as it was at that question.
        EXPECT_THROW(ws.run("LDG11"), InputEnded);
    }
    AccountName name(int n) { return testing::account_name(ws, ledger_, n); }
    AccountBalance balance(int n) { return testing::account_balance(ws, ledger_, n); }
    int highest() { return testing::ledger_header(ws, ledger_).highest_account; }

    Workstation ws;
    // Built from ws, so it must stay declared after it: members are constructed in the order of
    // their declaration. The 200 is the capacity that makes 201 a refused number below.
    testing::Company company{ws, 200, 200};
    char ledger_ = 'S';
};

TEST_F(CreateAccount, NextAvailableNumberCreatesAccountOneWithTheDetailsTyped) {
    DiscountTable table = DiscountTable::created();
    // The rate is numbered from 1 and settlement_days is indexed from 0, so 2 here and [1] below
    // both belong to group B, the second in the table.
    table.set_rate_percent(2, 2.5);
    table.settlement_days[1] = 30;
    company.discount_table(table);
    start();
    // Read after start and before the program runs, so a difference found later is the program's
    // doing.
    const Record header_before = testing::raw_record(ws, "STRAN", 1);

    EXPECT_EQ(run("N{Enter}"
                  "{Enter}ACME SUPPLIES LTD{Enter}"
                  "{Enter}2 MILL LANE{Enter}{Enter}LEEDS{Enter}{Enter}{Enter}"
                  "{Enter}LS1 4AB{Enter}{Enter}0113 496000{Enter}"
                  "{Enter}250.00{Enter}{Enter} B{Enter}{Enter}A{Enter}"
                  "E{Enter}"),
              "LDG10");

    const AccountName n = name(1);
    EXPECT_EQ(n.account_name, "ACME SUPPLIES LTD             ");
    EXPECT_EQ(n.address_line_1, "2 MILL LANE              ");
    EXPECT_EQ(n.address_line_2, "LEEDS                    ");
    EXPECT_EQ(n.address_line_3, std::string(25, ' '));
    EXPECT_EQ(n.post_code, "LS1 4AB");
    EXPECT_EQ(n.telephone, "0113 496000     ");
    // A free record dated with the day of the run, 15.03.87, plus the three fields typed.
    // Comparing it encoded also proves that no other field of the balance record was touched.
    AccountBalance expected = AccountBalance::free(870315);
    expected.credit_limit = 250;
    expected.terms_code = "B    ";
    expected.category = "A";
    EXPECT_EQ(testing::raw_record(ws, "CUSTCTRL", 1), expected.encode());
    // Exact comparison is sound here: a float holds whole numbers up to 16777216 without rounding.
    EXPECT_EQ(balance(1).last_transaction_date, 870315.0f);

    Record header_after = testing::raw_record(ws, "STRAN", 1);
    EXPECT_EQ(LedgerControl::decode(header_after).highest_account, 1);
    // The two bytes of the highest account number are the one expected change, 0 to 1. Putting the
    // old ones back lets the rest of the record be compared whole.
    header_after.replace(LedgerControl::kHighestAccountOffset, 2, header_before, LedgerControl::kHighestAccountOffset, 2);
    EXPECT_EQ(header_after, header_before) << "every other header field is written back as read";
    EXPECT_TRUE(is_free_account(name(2)));
}

TEST_F(CreateAccount, ShowsTheFileSizeAndAsksForTheNumber) {
    company.customer(1, "ALPHA");
    start();
    run_to("");
    EXPECT_EQ(ws.screen.text(5, 28, 23), "CREATE CUSTOMER DETAILS");
    EXPECT_EQ(ws.screen.row(7), "The CUSTOMER file is large enough to store details of 200 accounts");
    EXPECT_EQ(ws.screen.row(9), "The highest account No. in current use is 1");
    EXPECT_EQ(ws.screen.row(10), std::string(80, '-'));
    EXPECT_EQ(ws.screen.text(13, 32, 12), "Account No? ");
    EXPECT_EQ(ws.screen.text(15, 32, 48), "(Enter Number OR 'N' For Next Available Account)");
    EXPECT_EQ(ws.screen.text(13, 44, 4), "____");
}

TEST_F(CreateAccount, AccountScreenLabelsAndSetUpLine) {
    start();
    run_to("N{Enter}");
    EXPECT_EQ(ws.screen.text(6, 18, 41), "SET UP CUSTOMER DETAILS FOR ACCOUNT NO. 1");
    EXPECT_EQ(ws.screen.row(9), "  1.  NAME");
    EXPECT_EQ(ws.screen.row(11), "  2.  ADDRESS");
    EXPECT_EQ(ws.screen.row(14), "  5.  POSTCODE");
    EXPECT_EQ(ws.screen.row(17), "  7.  CREDIT LIMIT");
    EXPECT_EQ(ws.screen.row(19), "  9.  CAT.");
    EXPECT_EQ(ws.screen.text(21, 1, 31), "      ENTER THE LINE NO. REQ'D ");
    EXPECT_EQ(ws.screen.text(21, 40, 2), "__");
    // The whole row is compared, so an extension label at column 40 beside the telephone line
    // would fail this.
    EXPECT_EQ(ws.screen.row(15), "  6.  TEL.") << "no extension lines without telex and contact names";
}

TEST_F(CreateAccount, ExtensionLinesShowBesideTheFormWhenTelexAndContactNamesAreOn) {
    start('S', "30=Y");
    // The 5 opens the post code field so that its width can be seen: seven characters for the name
    // record and three for the extension record.
    run_to("N{Enter}5{Enter}");
    EXPECT_EQ(ws.screen.text(15, 40, 10), "10.  TELEX");
    EXPECT_EQ(ws.screen.text(16, 40, 12), "11.  CONTACT");
    EXPECT_EQ(ws.screen.text(17, 40, 16), "12.  HEAD OFFICE");
    EXPECT_EQ(ws.screen.text(14, 20, 11), "__________ ") << "the post code takes 10 characters";
}

TEST_F(CreateAccount, ExtensionRecordHoldsTelexContactPostCodeTailAndHeadOffice) {
    company.customer(1, "HEAD OFFICE LTD");
    company.customer(2, "OTHER LTD");
    start('S', "30=Y");
    // Counted from here, so that the one bell expected is the refusal of head office 9.
    const int bells_before = ws.screen.bells();
    run("N{Enter}"
        "{Enter}BRANCH LTD{Enter}"
        "5{Enter}LS1 4AB9XY{Enter}"
        "10{Enter}TX 12345{Enter}{Enter}J SMITH{Enter}"
        "{Enter}9{Enter}1{Enter}"   // head office 9 is above the highest in use
        "E{Enter}");
    EXPECT_EQ(ws.screen.bells() - bells_before, 1);
    EXPECT_EQ(name(3).account_name, "BRANCH LTD                    ");
    // The ten characters typed are split after the seventh: LS1 4AB stays here and 9XY goes to the
    // extension record.
    EXPECT_EQ(name(3).post_code, "LS1 4AB");
    const AccountExtension e = testing::account_extension(ws, 'S', 3);
    EXPECT_EQ(e.telex, "TX 12345            ");
    EXPECT_EQ(e.contact, "J SMITH                  ");
    EXPECT_EQ(e.post_code_tail, "9XY");
    EXPECT_EQ(e.head_office, 1);
    EXPECT_EQ(e.filler, std::string(78, ' '));
    EXPECT_EQ(highest(), 3);
}

class CreateWithTerms : public CreateAccount {
protected:
    void SetUp() override {
        DiscountTable table = DiscountTable::created();
        table.set_rate_percent(2, 2.5);
        table.settlement_days[1] = 30;
        company.discount_table(table);
        start();
    }
};

TEST_F(CreateWithTerms, ACodeMissingFromTheTableIsRefusedAndAGroupIsDescribed) {
    run_to("N{Enter}8{Enter}X{Enter}");
    EXPECT_EQ(ws.screen.bells(), 1) << "X is no group code";
    EXPECT_EQ(ws.screen.text(18, 20, 5), "_____") << "asked again";
}

TEST_F(CreateWithTerms, ARefusedTermsAnswerIsToldTheGroupsThereAreUntilATermIsTaken) {
    // "30" for thirty days: the terms are a discount group's code.
    run_to("N{Enter}8{Enter}30{Enter}");
    EXPECT_EQ(ws.screen.bells(), 1);
    EXPECT_EQ(ws.screen.row(23), "TERMS ARE ONE OF THE DISCOUNT GROUPS A B C D E F G H I J C.O.D C.W.O, OR BLANK");
    EXPECT_EQ(ws.screen.text(18, 20, 5), "_____") << "asked again";
    // The program starts over and refuses 30 once more, so the message is put up again in this run
    // before B has to clear it.
    run_to("N{Enter}8{Enter}30{Enter}B{Enter}");
    EXPECT_EQ(ws.screen.row(23), "") << "the line goes once the terms are taken";
}

TEST_F(CreateWithTerms, ALeadingBlankIsMovedAndTheGroupsDiscountAndSettlementShown) {
    // The code is shown from the first column of its field, so the blank was dropped before the
    // table was searched; the rate and days shown are those SetUp gave group B.
    run_to("N{Enter}8{Enter} B{Enter}");
    EXPECT_EQ(ws.screen.text(18, 20, 47), "B         2.5 % DISCOUNT FOR 30 DAY SETTLEMENT ");
}

TEST_F(CreateWithTerms, TermsAreStoredAsTheFiveCharacterCode) {
    run("N{Enter}1{Enter}NAMED LTD{Enter}8{Enter} B{Enter}E{Enter}");
    EXPECT_EQ(balance(1).terms_code, "B    ");
}

TEST_F(CreateWithTerms, AllBlankTermsLeaveNoTerms) {
    // Blanks count as an answer and not as a code missing from the table, hence no bell in the
    // whole session.
    run("N{Enter}1{Enter}NAMED LTD{Enter}8{Enter}   {Enter}E{Enter}");
    EXPECT_EQ(balance(1).terms_code, "     ");
    EXPECT_EQ(ws.screen.bells(), 0);
}

TEST_F(CreateAccount, ANumberPastTheHighestInUseIsCreatedAfterTheQuestionLeavingAGap) {
    for (int n = 1; n <= 3; ++n) company.customer(n, "LIVE " + std::to_string(n));
    start();
    // The highest in use is 3, so 4 would be taken without a question; 7 would leave 4 to 6 unused
    // and has to be confirmed.
    run_to("7{Enter}");
    EXPECT_EQ(ws.screen.text(16, 1, 41), "Last account No. currently in use is 3   ");
    EXPECT_EQ(ws.screen.text(17, 1, 30), "Do you wish to continue (Y/N) ");
    EXPECT_EQ(ws.screen.bells(), 1);

    // The first run stopped at the question and wrote nothing, so 7 is still free and the question
    // comes again, this time answered with Y.
    run("7{Enter}Y{Enter}{Enter}SEVENTH LTD{Enter}E{Enter}");
    EXPECT_EQ(name(7).account_name, "SEVENTH LTD                   ");
    EXPECT_EQ(highest(), 7);
    // The header's highest number is raised past the gap, but the records in between must stay
    // free.
    for (int n = 4; n <= 6; ++n) EXPECT_TRUE(is_free_account(name(n))) << n;
}

TEST_F(CreateAccount, AnsweringNToTheGapQuestionCreatesNothing) {
    company.customer(1, "LIVE");
    start();
    // N goes back to the number question, where the E added by run ends the program.
    run("5{Enter}N{Enter}");
    EXPECT_TRUE(is_free_account(name(5)));
    EXPECT_EQ(highest(), 1);
}

TEST_F(CreateAccount, AMessageLeavesNothingOfTheMessageOfTheAnswerBefore) {
    company.customer(1, "BRIGHTWELL GARDEN CENTRE");
    company.customer(2, "LIVE");
    start();
    // Three answers with three different messages: 1 is in use, 300 is above the capacity of 200,
    // and 5 leaves a gap after 2. The rows are compared over all 80 columns, 38 of text and 42
    // blanks in the first, so the tail of a longer earlier message would show.
    run_to("1{Enter}300{Enter}5{Enter}");
    EXPECT_EQ(ws.screen.text(16, 1, 80), std::string("Last account No. currently in use is 2") + std::string(42, ' '));
    EXPECT_EQ(ws.screen.text(17, 1, 80), "Do you wish to continue (Y/N) " + std::string(50, ' '));
}

TEST_F(CreateAccount, TheGapMessageIsGoneOnceTheAccountIsCreated) {
    company.customer(1, "LIVE");
    start();
    // The keys run out at the number question that follows the creation, so the line with the
    // highest number must already show 5.
    run_to("5{Enter}Y{Enter}{Enter}FIFTH LTD{Enter}E{Enter}");
    EXPECT_EQ(ws.screen.text(9, 1, 44), "The highest account No. in current use is 5 ");
    EXPECT_EQ(ws.screen.text(16, 1, 80), std::string(80, ' '));
    EXPECT_EQ(ws.screen.text(17, 1, 80), std::string(80, ' '));
}

TEST_F(CreateAccount, TheNextNumberTypedIsTakenWithoutTheQuestion) {
    company.customer(1, "LIVE");
    start();
    run("2{Enter}{Enter}SECOND LTD{Enter}E{Enter}");
    EXPECT_EQ(name(2).account_name, "SECOND LTD                    ");
    EXPECT_EQ(highest(), 2);
    EXPECT_FALSE(testing::output_contains(ws, "Do you wish to continue"));
}

TEST_F(CreateAccount, AFullFileOffersNoNextNumber) {
    // A company of its own with room for 5, because the fixture's was made for 200. The helpers
    // above work on ws, so this test types and runs by itself.
    Workstation small;
    testing::Company small_company(small, 5, 5);
    for (int n = 1; n <= 5; ++n) small_company.customer(n, "LIVE");
    small_company.start('S');
    const Record header_before = testing::raw_record(small, "STRAN", 1);
    small.type("N{Enter}");
    EXPECT_THROW(small.run("LDG11"), InputEnded);
    EXPECT_EQ(small.screen.text(16, 1, 31), "Next available account No. is 6");
    EXPECT_EQ(small.screen.text(17, 1, 78),
              "The number of accounts requested when the file was set up was " + std::string("5") +
                  std::string(15, ' '))
        << "the capacity left-aligned in 16 columns";
    EXPECT_EQ(small.screen.bells(), 2);
    EXPECT_EQ(testing::raw_record(small, "STRAN", 1), header_before);
}

TEST_F(CreateAccount, RefusedNumbersWriteNothing) {
    company.customer(2, "BETA LTD");
    start();
    const std::string before = ws.folder.read("CUSTNA") + ws.folder.read("CUSTCTRL");
    // Refused in turn as below 1, not a number, above the capacity of 200 and already in use: four
    // bells. The capacity message is looked for in the whole output because the last answer has
    // replaced it on the screen.
    run_to("0{Enter}A1{Enter}201{Enter}2{Enter}");
    EXPECT_EQ(ws.screen.bells(), 4);
    EXPECT_EQ(ws.screen.text(16, 1, 57), "Requested account No. is already being used for BETA LTD ");
    EXPECT_TRUE(testing::output_contains(ws, "The number of accounts requested when the file was set up was 200"));
    EXPECT_EQ(ws.folder.read("CUSTNA") + ws.folder.read("CUSTCTRL"), before);
}

TEST_F(CreateAccount, NothingIsWrittenWithoutAName) {
    start();
    // E is accepted without a name, but the address typed is dropped and the number question
    // returns for the E that run adds.
    run("N{Enter}2{Enter}SOMEWHERE{Enter}E{Enter}");
    EXPECT_TRUE(is_free_account(name(1)));
    EXPECT_EQ(name(1).address_line_1, std::string(25, ' '));
    EXPECT_EQ(highest(), 0);
}

TEST_F(CreateAccount, CancelWritesNothing) {
    start();
    run("N{Enter}1{Enter}DROPPED LTD{Enter}C{Enter}");
    EXPECT_TRUE(is_free_account(name(1)));
    EXPECT_EQ(highest(), 0);
}

TEST_F(CreateAccount, ASuppliersCreditLimitIsStoredNegated) {
    start('P');
    // 500.00 is typed without a sign and stored as -500, the sign that the account display turns
    // into Cr.
    run("N{Enter}1{Enter}WIDGETS PLC{Enter}7{Enter}500.00{Enter}E{Enter}");
    EXPECT_EQ(balance(1).credit_limit, -500.0);
    EXPECT_EQ(name(1).account_name, "WIDGETS PLC                   ");
    EXPECT_EQ(highest(), 1);
    EXPECT_TRUE(is_free_account(testing::account_name(ws, 'S', 1))) << "the sales ledger is untouched";
}

TEST_F(CreateAccount, CreditLimitMustBeAnAmountFromNoughtToTenMillion) {
    start();
    // The first four answers are refused: one decimal place, a minus sign, one above the limit,
    // and a comma. Ten million itself is taken, so the upper bound is inclusive.
    run_to("N{Enter}7{Enter}12.5{Enter}-3{Enter}10000001{Enter}1,000{Enter}10000000{Enter}");
    EXPECT_EQ(ws.screen.bells(), 4);
    EXPECT_EQ(ws.screen.text(17, 20, 10), "10000000.0") << "shown right-aligned in 10 columns";
}

// The aged report, statements and account lists choose by a capital
// letter: a category is one, or blank.
TEST_F(CreateAccount, ACategoryIsOneCapitalLetterOrNone) {
    start();
    run_to("N{Enter}9{Enter}a{Enter}1{Enter}*{Enter}");
    EXPECT_EQ(ws.screen.bells(), 3);
    // The cursor is still at the start of the category field, so the third refusal asked again
    // there.
    EXPECT_EQ(ws.screen.cursor_row(), 19);
    EXPECT_EQ(ws.screen.cursor_column(), 20);
    // The run before was cut short without writing, so this one creates account 1 and the next
    // creates account 2.
    EXPECT_EQ(run("N{Enter}1{Enter}ACME{Enter}9{Enter}q{Enter}Q{Enter}E{Enter}"), "LDG10");
    EXPECT_EQ(balance(1).category, "Q");
    EXPECT_EQ(run("N{Enter}1{Enter}BAKER{Enter}9{Enter}{Enter}E{Enter}"), "LDG10");
    EXPECT_EQ(balance(2).category, " ") << "Enter leaves no category";
}

TEST_F(CreateAccount, LockRequestsSurroundTheHeaderAndTheAccountRecords) {
    start();
    // The program is called directly with this FileAccess so that the trace sees its requests.
    // That bypasses the run helper, so the keys need both E's, one for the account and one for the
    // number question.
    FileAccess files(ws.drives);
    testing::LockTrace trace(files);
    ws.type("N{Enter}1{Enter}LOCKED LTD{Enter}E{Enter}E{Enter}");
    EXPECT_EQ(account_create(ws.station, files), "LDG10");
    std::string requests;
    // Builds one word for a request: operation, file number and, where first is not zero, a colon
    // and the record, as in LR4:1.
    for (const LockRequest& r : trace.requests())
        requests += r.operation + std::to_string(r.file_number) + (r.first ? ":" + std::to_string(r.first) : "") + " ";
    // File 2 is locked and let go once, then locked again and held until record 1 of files 1 and 4
    // has been locked and released, so the record locks lie inside the file lock.
    EXPECT_EQ(requests, "LF2 UF2 LF2 LR1:1 LR4:1 UR1:1 UR4:1 UF2 ");
}

TEST_F(CreateAccount, EndsAtOnceWithoutTheStartMarker) {
    start();
    // No keys are typed, so a program that went on to ask for a number would throw InputEnded here
    // instead of returning an empty name.
    ws.common.start_marker = "";
    EXPECT_EQ(ws.run("LDG11"), "");
    EXPECT_EQ(ws.terminal.output(), "");
}

}  // namespace
}  // namespace daybook
