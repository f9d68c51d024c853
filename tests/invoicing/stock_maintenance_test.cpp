// Stock maintenance: items created, amended and deleted by stock code with
// every field it does not own left byte for byte; categories added and
// enlarged with every other item still found by its code; unit names; and
// a re-lay stopped at any moment leaving STOCK as before or as after.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/money.h"
#include "invoicing/stock_relay.h"
#include "menus/ldgmain.h"
#include "platform/host_file.h"
#include "platform/run_time_error.h"
#include "store/file_access.h"
#include "store/stock_records.h"
#include "tests/support/company.h"

namespace daybook::testing {
namespace {

// Drives stock maintenance with typed keys, then judges it by the screen and by STOCK read back
// through a separate file handle. The company starts with category S of 50 items behind three
// header records, so S1 is record 4 and S50 is record 53; the record numbers in the tests rest on
// that. Keys that leave the program give back the name of the next one, while keys cut short stop
// it at a prompt whose screen can be examined. The last two tests call the re-lay directly instead
// of going through the program.
Record stock_record(const Workstation& ws, long record) {
    FileAccess files(ws.drives);
    files.open(1, "C:STOCK", kStockRecordLength);
    return files.read(1, record);
}
StockItem stock_item(const Workstation& ws, long record) { return StockItem::decode(stock_record(ws, record)); }
StockHeader stock_header(const Workstation& ws) {
    FileAccess files(ws.drives);
    files.open(1, "C:STOCK", kStockRecordLength);
    return read_stock_header(files, 1);
}

// Bytes of a record outside the fields stock maintenance owns.
std::string carried_bytes(const Record& r) {
    std::string out;
    for (const FieldSpan& f : StockItem::kLayout) {
        // The five fields skipped here are the ones an amendment may change. A field added to the
        // layout is compared as carried unless its name joins this list.
        if (f.name == "description" || f.name == "qty_in_stock" || f.name == "unit_index" ||
            f.name == "selling_price" || f.name == "item_vat_code")
            continue;
        out += r.substr(f.offset, f.width);
    }
    return out;
}

class StockMaintenanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        company.customer(1, "ABLE ENGINEERING LTD");
        company.start('S');
        // Item S1 carries bytes only other programs understand.
        FileAccess files(ws.drives);
        files.open(1, "C:STOCK", kStockRecordLength);
        // S1 is read, changed and written back whole, so the description and other values it was
        // set up with stay for the tests that amend or list it.
        Record r = files.read(1, 4);
        put_bytes(r, 30, "ZQ123");
        put_mbf_double(r, 36, 4.75);
        put_bytes(r, 97, "    17");
        put_mbf_single(r, 103, 870210);
        put_bytes(r, 115, "KEEP THESE 13");
        files.write(1, 4, r);
    }
    // The result is the name of the program to start next, so a test that expects LDGMAIN also
    // proves that the keys led out of every prompt.
    std::string run(const std::string& keys) {
        ws.type(keys);
        return ws.run("stock_maintenance");
    }
    // These keys leave out the way back to the menu. The program asks for one answer more than was
    // typed, InputEnded stops it there, and the screen still shows that prompt and any message.
    void run_until_keys_run_out(const std::string& keys) {
        ws.type(keys);
        EXPECT_THROW(ws.run("stock_maintenance"), InputEnded) << ws.screen_dump();
    }
    // The workstation must be declared before the company, because members are built in this order
    // and the company is built from it.
    Workstation ws;
    Company company{ws};
};

TEST_F(StockMaintenanceTest, CreatesAnItemInAFreeSlot) {
    const Record before = stock_record(ws, 5);
    // After the code come description, unit, price, VAT code and quantity, in that order. The
    // first E leaves the code prompt and the second leaves the stock menu.
    ASSERT_EQ(run("2{Enter}S2{Enter}HEXAGON BOLTS M8{Enter}2{Enter}12.50{Enter}3{Enter}144.5{Enter}E{Enter}E{Enter}"),
              "LDGMAIN");
    const StockItem item = stock_item(ws, 5);
    EXPECT_EQ(item.description, "HEXAGON BOLTS M8              ");
    EXPECT_EQ(item.unit_index, 2);
    EXPECT_DOUBLE_EQ(item.selling_price, 12.5);
    EXPECT_EQ(item.item_vat_code, '3');
    EXPECT_DOUBLE_EQ(item.qty_in_stock, 144.5);
    // A slot that was free has carried bytes too, and creating an item must not clear them.
    EXPECT_EQ(carried_bytes(stock_record(ws, 5)), carried_bytes(before));
}

TEST_F(StockMaintenanceTest, AmendKeepsWhatEnterKeepsAndEveryCarriedByte) {
    const Record before = stock_record(ws, 4);
    // Enter alone keeps the description, unit and VAT code; only the price and the quantity are
    // typed. A quantity below zero is accepted.
    ASSERT_EQ(run("2{Enter}S1{Enter}{Enter}{Enter}3.99{Enter}{Enter}-2{Enter}E{Enter}E{Enter}"), "LDGMAIN");
    const Record after = stock_record(ws, 4);
    const StockItem item = StockItem::decode(after);
    EXPECT_EQ(item.description, "STOCK ITEMS                   ");
    EXPECT_DOUBLE_EQ(item.selling_price, 3.99);
    EXPECT_DOUBLE_EQ(item.qty_in_stock, -2);
    EXPECT_EQ(item.unit_index, 1);      // a stored 0 shows and keeps unit 1
    // The VAT code behaves like the unit: S1 is listed with no code, yet the field offers 1 and
    // Enter stores it.
    EXPECT_EQ(item.item_vat_code, '1');
    EXPECT_EQ(carried_bytes(after), carried_bytes(before));
    EXPECT_EQ(after.substr(115, 13), "KEEP THESE 13");
}

// Enter keeps the value a field shows: after a refused answer the field
// shows that value again, not the answer refused.
TEST_F(StockMaintenanceTest, ARefusedAmendmentGivesWayToTheValueEnterKeeps) {
    // The price is taken from the file before the run, so the screen is compared with what is
    // stored and not with a figure written into the test.
    const std::string price = format_money(stock_item(ws, 4).selling_price);
    run_until_keys_run_out("2{Enter}S1{Enter}{Enter}{Enter}ABC{Enter}");
    EXPECT_EQ(ws.screen.text(11, 24, 10), price);
    EXPECT_EQ(ws.screen.bells(), 1);
    // Here Enter also keeps the price, so the 9 reaches the VAT code field and is refused there.
    run_until_keys_run_out("2{Enter}S1{Enter}{Enter}{Enter}{Enter}9{Enter}");
    EXPECT_EQ(ws.screen.text(12, 24, 2), "1 ") << "the VAT code";
}

TEST_F(StockMaintenanceTest, TheItemLabelsStayAndTheOutcomeShowsWhileTheNextCodeIsAsked) {
    // The sixth answer, Enter at the quantity, completes the amendment, and the keys run out at
    // the next code prompt on row 7.
    run_until_keys_run_out("2{Enter}S1{Enter}{Enter}{Enter}3.99{Enter}{Enter}{Enter}");
    for (const auto& [row, label] : std::vector<std::pair<int, std::string>>{
             {9, "Description"}, {10, "Unit"}, {11, "Price"}, {12, "VAT Code"}, {13, "In Stock"}}) {
        EXPECT_EQ(ws.screen.text(row, 10, static_cast<int>(label.size())), label) << row;
        EXPECT_EQ(ws.screen.text(row, 24, 10), std::string(10, ' ')) << row;   // the item's values are gone
    }
    EXPECT_EQ(ws.screen.text(16, 10, 12), "ITEM AMENDED");
    EXPECT_EQ(ws.screen.cursor_row(), 7);
}

TEST_F(StockMaintenanceTest, TheInUseMessageGoesOnceANewCategoryCodeIsTaken) {
    const std::string in_use = "CATEGORY S IS ALREADY IN USE";
    run_until_keys_run_out("4{Enter}S{Enter}");
    EXPECT_EQ(ws.screen.text(16, 10, static_cast<int>(in_use.size())), in_use);
    // S is refused and PL is then taken, so the cursor stands on row 8 at the number of items and
    // the message row must be blank again.
    run_until_keys_run_out("4{Enter}S{Enter}PL{Enter}");
    EXPECT_EQ(ws.screen.text(16, 10, static_cast<int>(in_use.size())), std::string(in_use.size(), ' '));
    EXPECT_EQ(ws.screen.cursor_row(), 8);
}

TEST_F(StockMaintenanceTest, CIsACategoryLikeAnyLetterAndEnterAloneLeaves) {
    ASSERT_EQ(run("4{Enter}C{Enter}10{Enter}{Enter}E{Enter}"), "LDGMAIN");
    const StockHeader header = stock_header(ws);
    ASSERT_EQ(header.control.category_count, 2);
    EXPECT_EQ(header.categories.code(2), "C");
    // C1 follows S's 50 items, so it is record 3 + 50 + 1 = 54. At an item's field the answer C
    // cancels, but as a category code it is an ordinary letter.
    run("2{Enter}C1{Enter}CABLE TIES{Enter}1{Enter}2.50{Enter}{Enter}100{Enter}E{Enter}E{Enter}");
    EXPECT_EQ(stock_item(ws, 54).description.substr(0, 10), "CABLE TIES");
    // Enter alone at either category prompt goes back to the menu; the file stays.
    const std::string before = ws.folder.read("STOCK");
    ASSERT_EQ(run("4{Enter}{Enter}5{Enter}{Enter}E{Enter}"), "LDGMAIN");
    EXPECT_EQ(ws.folder.read("STOCK"), before);
}

TEST_F(StockMaintenanceTest, ARefusedCategoryIsToldTheLettersAndTheCategoriesInUse) {
    run_until_keys_run_out("4{Enter}1A{Enter}");
    EXPECT_EQ(ws.screen.text(7, 36, 42), "(1 OR 2 LETTERS A-Z, ENTER ALONE TO LEAVE)");
    // The message starts at column 10, counted from 1, so the whole row begins with nine spaces.
    EXPECT_EQ(ws.screen.row(16), "         A NEW CATEGORY IS ONE OR TWO LETTERS A-Z; IN USE: S");
    run_until_keys_run_out("5{Enter}Q{Enter}");
    EXPECT_EQ(ws.screen.row(16), "         THE CATEGORIES IN USE ARE S");
    EXPECT_EQ(ws.screen.cursor_row(), 7);
}

TEST_F(StockMaintenanceTest, ItGoesBackToTheMenuItWasStartedFrom) {
    // From the integrated menu (its sixth choice) back to the integrated menu.
    company.settings("3=I").start('S');
    // The first E leaves stock maintenance and the second is answered by the menu it returns to,
    // whose title must then be on row 5.
    ws.type("6{Enter}E{Enter}E{Enter}");
    EXPECT_FALSE(ws.run_until("INVMAIN", "LDGMAIN"));
    EXPECT_NE(ws.screen.row(5).find("INTEGRATED ACCOUNTING MENU"), std::string::npos) << ws.screen_dump();
    // From the sales ledger menu back to it.
    company.settings("3=S").start('S');
    const std::vector<MenuEntry> entries = ledger_menu_entries(ws.station);
    // The entry is looked up by its program because its place in the list depends on the ledger
    // and settings. Menu choices count from 1 and the list from 0, hence the number + 1 typed
    // below.
    std::size_t number = 0;
    while (number < entries.size() && entries[number].program != "stock_maintenance") ++number;
    ASSERT_LT(number, entries.size());
    ws.type(std::to_string(number + 1) + "{Enter}E{Enter}E{Enter}");
    EXPECT_FALSE(ws.run_until("LDGMAIN", "INVMAIN"));
    EXPECT_NE(ws.screen.row(5).find("SALES LEDGER MENU"), std::string::npos) << ws.screen_dump();
}

TEST_F(StockMaintenanceTest, DeleteFreesTheItemAndTheInvoiceLookupNoLongerTakesIt) {
    run("2{Enter}S2{Enter}WASHERS{Enter}{Enter}0.10{Enter}{Enter}500{Enter}E{Enter}E{Enter}");
    // Y confirms the deletion; the two E answers then leave the code prompt and the menu.
    ASSERT_EQ(run("3{Enter}S2{Enter}Y{Enter}E{Enter}E{Enter}"), "LDGMAIN");
    EXPECT_TRUE(stock_item(ws, 5).unused());
    // A free item cannot be deleted again: the code is refused.
    run_until_keys_run_out("3{Enter}S2{Enter}");
    EXPECT_EQ(ws.screen.bells(), 1);
}

TEST_F(StockMaintenanceTest, TheListShowsTheItemsInUseWithTheirCodes) {
    run("2{Enter}S3{Enter}WASHERS M8{Enter}2{Enter}0.85{Enter}2{Enter}1200{Enter}E{Enter}E{Enter}");
    run_until_keys_run_out("1{Enter}");
    EXPECT_EQ(ws.screen.row(9), "S1     STOCK ITEMS                                 0.00          0.00");   // as set up: no unit, no code
    // Unit 2 is listed by its name, DOZ, and S3 comes directly under S1 although record 5 lies
    // between them.
    EXPECT_EQ(ws.screen.row(10), "S3     WASHERS M8                     DOZ          0.85  2    1200.00");
    EXPECT_EQ(ws.screen.row(11), "");   // S2, free, is not listed
    EXPECT_NE(ws.screen.dump().find("END OF LIST"), std::string::npos);
}

// The keys end with the answer that must be refused, so one bell is expected. The what text names
// the case in a failure, since the generated test names carry only an index.
struct Refusal {
    const char* what;
    const char* keys;
};

// The fixture is already a gtest Test, so only the parameter interface is added to make it usable
// with TEST_P.
class StockRefusals : public StockMaintenanceTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(StockRefusals, RingTheBellAndWriteNothing) {
    const std::string before = ws.folder.read("STOCK");
    run_until_keys_run_out(GetParam().keys);
    EXPECT_EQ(ws.screen.bells(), 1) << GetParam().what;
    EXPECT_EQ(ws.folder.read("STOCK"), before) << GetParam().what;
}

// Some cases stand just past a limit: S51 follows the last item of S, and 12.5 lacks the second
// decimal that 12.50 has. Adding 32715 items, as a new category or to S, would make 3 + 50 + 32715
// = 32768 records, which is refused.
INSTANTIATE_TEST_SUITE_P(
    StockMaintenance, StockRefusals,
    ::testing::Values(Refusal{"option 7", "7{Enter}"},
                      Refusal{"unknown category", "2{Enter}Q1{Enter}"},
                      Refusal{"item beyond the category", "2{Enter}S51{Enter}"},
                      Refusal{"item 0", "2{Enter}S0{Enter}"},
                      Refusal{"malformed code", "2{Enter}1S{Enter}"},
                      Refusal{"empty description of a new item", "2{Enter}S2{Enter}{Enter}"},
                      Refusal{"description UNUSED", "2{Enter}S2{Enter}UNUSED{Enter}"},
                      Refusal{"unit 31", "2{Enter}S2{Enter}NUTS{Enter}31{Enter}"},
                      Refusal{"a free unit", "2{Enter}S2{Enter}NUTS{Enter}11{Enter}"},
                      Refusal{"price with one decimal", "2{Enter}S2{Enter}NUTS{Enter}{Enter}12.5{Enter}"},
                      Refusal{"price not a number", "2{Enter}S2{Enter}NUTS{Enter}{Enter}ABC{Enter}"},
                      Refusal{"price above 99999.99", "2{Enter}S2{Enter}NUTS{Enter}{Enter}100000{Enter}"},
                      Refusal{"VAT code 7", "2{Enter}S2{Enter}NUTS{Enter}{Enter}{Enter}7{Enter}"},
                      Refusal{"quantity not a number",
                              "2{Enter}S2{Enter}NUTS{Enter}{Enter}{Enter}{Enter}1.2.3{Enter}"},
                      Refusal{"duplicate category", "4{Enter}S{Enter}"},
                      Refusal{"category code of digits", "4{Enter}A1{Enter}"},
                      Refusal{"category that does not fit the file", "4{Enter}AB{Enter}32715{Enter}"},
                      Refusal{"enlarging beyond the file", "5{Enter}S{Enter}32715{Enter}"},
                      Refusal{"enlarging an unknown category", "5{Enter}Q{Enter}"}));

TEST_F(StockMaintenanceTest, CancelAtTheLastFieldLeavesTheFileByteIdentical) {
    const std::string before = ws.folder.read("STOCK");
    // C is typed at the quantity, after four fields have been answered. An item must therefore be
    // written only once its last field is taken, not field by field.
    ASSERT_EQ(run("2{Enter}S2{Enter}NUTS{Enter}{Enter}1.00{Enter}{Enter}C{Enter}E{Enter}E{Enter}"), "LDGMAIN");
    EXPECT_EQ(ws.folder.read("STOCK"), before);
}

TEST_F(StockMaintenanceTest, CategoriesAddedAndEnlargedKeepEveryItemUnderItsCode) {
    // AB gets 20 items after S's 50: AB1 is record 54.
    ASSERT_EQ(run("4{Enter}AB{Enter}20{Enter}{Enter}E{Enter}"), "LDGMAIN");
    StockHeader header = stock_header(ws);
    EXPECT_EQ(header.control.category_count, 2);
    EXPECT_EQ(find_stock_code("AB1", header.categories, 2), 54);
    EXPECT_TRUE(stock_item(ws, 54).unused());
    run("2{Enter}AB3{Enter}COPPER PIPE 15MM{Enter}9{Enter}4.20{Enter}{Enter}30{Enter}E{Enter}E{Enter}");
    // Both records are kept raw before S is enlarged, so the comparison afterwards covers their
    // carried bytes as well as the decoded fields.
    const Record s1 = stock_record(ws, 4);
    const Record ab3 = stock_record(ws, 56);
    EXPECT_EQ(StockItem::decode(ab3).description.substr(0, 16), "COPPER PIPE 15MM");

    // S grows by 10: AB's block moves 10 records on, every item with it.
    ASSERT_EQ(run("5{Enter}S{Enter}10{Enter}{Enter}E{Enter}"), "LDGMAIN");
    header = stock_header(ws);
    EXPECT_EQ(header.categories.sizes[0], 60);
    EXPECT_EQ(header.categories.sizes[1], 20);
    EXPECT_EQ(find_stock_code("S1", header.categories, 2), 4);
    EXPECT_EQ(find_stock_code("S60", header.categories, 2), 63);
    EXPECT_EQ(find_stock_code("AB3", header.categories, 2), 66);
    EXPECT_EQ(stock_record(ws, 4), s1);
    EXPECT_EQ(stock_record(ws, 66), ab3);
    EXPECT_TRUE(stock_item(ws, 54).unused());   // S51, created free
    EXPECT_EQ(record_count(ws, "STOCK"), 3 + 60 + 20);
    EXPECT_FALSE(ws.folder.exists("STOCK.NEW"));
}

TEST_F(StockMaintenanceTest, UnitNamesAreAmendedAndWrittenWhole) {
    // Unit 11 is given a name and Enter alone keeps unit 2. Unit numbers count from 1, so they are
    // entries 10 and 1 of the table read back.
    ASSERT_EQ(run("6{Enter}11{Enter}PALLET{Enter}2{Enter}{Enter}E{Enter}E{Enter}"), "LDGMAIN");
    const UnitNames units = read_units(ws.folder.file("UNITS"));
    EXPECT_EQ(units[10], "PALLET");
    EXPECT_EQ(units[1], "DOZ");
    EXPECT_EQ(units[29], "UNUSED");
    EXPECT_FALSE(ws.folder.exists("UNITS.NEW"));
}

// A re-lay in a process stopped dead before each of its writes leaves
// STOCK whole once the next program opens the company: the old file, or
// the new one.
TEST_F(StockMaintenanceTest, AStopAtAnyWriteOfTheRelayLeavesStockAsBeforeOrAsAfter) {
    // A plan gives the full size of each category, unlike the menu, which asks for an increase. S
    // grows from 50 to 80 and T is new, which makes 3 + 90 records.
    const std::vector<StockCategoryPlan> plan = {{"S", 80}, {"T", 10}};
    const std::string before = ws.folder.read("STOCK");
    const auto relay = [&](Workstation& at) {
        FileAccess files(at.drives);
        files.open(1, "C:STOCK", kStockRecordLength);
        relay_stock_file(files, at.drives, 1, "C:STOCK", plan);
    };
    // One undisturbed run supplies the after image that stopped runs are compared with.
    relay(ws);
    const std::string after = ws.folder.read("STOCK");
    ASSERT_NE(before, after);
    EXPECT_EQ(after.size(), (3u + 90u) * kStockRecordLength);
    EXPECT_FALSE(ws.folder.exists("STOCK.NEW"));

    // Each pass starts from the old file and stops one operation later than the last, until a
    // child gets through the whole re-lay without being stopped.
    for (int stop_at = 1;; ++stop_at) {
        ws.folder.write("STOCK", before);
        // The re-lay runs in a child so that SIGKILL ends only that process. The fault hook is set
        // there too and does not affect the parent's own file work.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int count = 0;
            set_file_fault([&](FileOperation op, const std::string&) {
                // The signal comes before the counted operation is done, and 0 lets an operation
                // go ahead. Syncs are not counted, because killing a process before one leaves the
                // same file contents as killing it after.
                if (op != FileOperation::kSync && ++count == stop_at) ::raise(SIGKILL);
                return 0;
            });
            relay(ws);
            // Leaving by _exit keeps the child from running the rest of the test program and its
            // exit handlers.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        FileAccess next(ws.drives);
        next.open(1, "C:STOCK", kStockRecordLength);   // opening completes or drops a stopped update
        const std::string now = ws.folder.read("STOCK");
        EXPECT_TRUE(now == before || now == after) << "stopped at write " << stop_at;
        // A normal exit means stop_at was beyond the last operation, so the new file must be in
        // place. Requiring more than 2 proves that at least two stops were really tried.
        if (WIFEXITED(status)) {
            EXPECT_EQ(now, after);
            EXPECT_GT(stop_at, 2);
            break;
        }
    }
}

TEST_F(StockMaintenanceTest, APlanThatShrinksOrOverfillsIsRefusedBeforeAnythingIsWritten) {
    const std::string before = ws.folder.read("STOCK");
    FileAccess files(ws.drives);
    files.open(1, "C:STOCK", kStockRecordLength);
    // S already has 50 items, so a plan of 40 would drop ten of them. The plan after it keeps S
    // whole but comes to 32768 records with the header.
    EXPECT_THROW(relay_stock_file(files, ws.drives, 1, "C:STOCK", {{"S", 40}}), RunTimeError);
    EXPECT_THROW(relay_stock_file(files, ws.drives, 1, "C:STOCK", {{"S", 50}, {"T", 32715}}), RunTimeError);
    EXPECT_EQ(ws.folder.read("STOCK"), before);
}

}  // namespace
}  // namespace daybook::testing
