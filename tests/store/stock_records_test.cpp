// STOCK, UNITS and DISCTABL: the set-up contents byte for byte, the stock
// code lookup, item records that carry stock maintenance's fields, the
// document counter, and the discount table's scaled rates and checksum.
#include "store/stock_records.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/file_hooks.h"
#include "platform/random_file.h"
#include "platform/run_time_error.h"
#include "store/checkpoint.h"
#include "tests/store/hex_fixture.h"
#include "tests/support/lock_trace.h"
#include "tests/support/temp_folder.h"

namespace daybook {
namespace {

using testing::from_hex;
using testing::spaces;
using testing::to_hex;
using testing::zeros;

// --- control and category records -------------------------------------------

TEST(StockControl, CreatedAsDataSetUpWritesIt) {
    const Record r = StockControl::created().encode();
    // The last byte of a stored number is its exponent plus 128, and the top bit of the byte
    // before it is the sign, standing in for a leading 1. So 3C 1C 8E reads as 9C3C hex,
    // 39996/65536, times 2^14, which is 9999. With the counter's 8 bytes, the 2-byte category
    // count and 110 blanks the record comes to 128 bytes.
    EXPECT_EQ(to_hex(r), to_hex(zeros(8) + from_hex("00 00 00 00 00 3C 1C 8E 01 00") + spaces(110)));
    const StockControl c = StockControl::decode(r);
    EXPECT_EQ(c.document_counter, 0);
    EXPECT_EQ(c.wrap_value, 9999);
    EXPECT_EQ(c.category_count, 1);
}

TEST(StockCategories, CreatedAsDataSetUpWritesThem) {
    const StockCategories t = StockCategories::created();
    EXPECT_EQ(t.encode_codes(), "S" + spaces(127));
    // Only the first size is a number, 32 hex for 50. The slots after it hold blanks and not
    // zeros, so a size read from an unused slot is not 0.
    EXPECT_EQ(to_hex(t.encode_sizes()), to_hex(from_hex("32 00") + spaces(126)));
    // code() counts categories from 1, while the sizes array is indexed from 0; both lines look at
    // the first category.
    EXPECT_EQ(t.code(1), "S");
    EXPECT_EQ(t.sizes[0], 50);
}

TEST(StockCategories, RecordsTwoAndThreeSurviveAReadAndRewrite) {
    // Two bytes a category for 48 categories take 96 bytes: 4 bytes of codes and 92 blanks here.
    // The last 32 bytes belong to no category, and are filled with marks that differ between the
    // two records so that losing or swapping them would show.
    const Record codes = "S AB" + spaces(92) + std::string(32, '\x7F');
    const Record sizes = from_hex("32 00 14 00") + spaces(92) + std::string(32, 'z');
    const StockCategories t = StockCategories::decode(codes, sizes);
    EXPECT_EQ(t.code(2), "AB");
    EXPECT_EQ(t.sizes[1], 20);
    EXPECT_EQ(t.encode_codes(), codes);
    EXPECT_EQ(to_hex(t.encode_sizes()), to_hex(sizes));
}

// --- stock codes ------------------------------------------------------------

StockCategories three_categories() {
    // Items follow the three control records in category order, so S has records 4 to 53, AB 54 to
    // 73 and A 74 to 78. AB stands before A so that a search which took A as a mere prefix of AB1
    // would be caught.
    StockCategories t = StockCategories::created();   // S, 50 items
    t.codes[1] = "AB";
    t.sizes[1] = 20;
    // A one-letter code fills its two-byte slot with a blank, and the lookup must still match it
    // to A1 as typed.
    t.codes[2] = "A ";
    t.sizes[2] = 5;
    return t;
}

TEST(StockCodes, LookUpAsTheOperatorTypesThem) {
    const StockCategories t = three_categories();
    struct Case {
        std::string_view code;
        std::optional<long> record;
    };
    // The record is 3, plus the sizes of the categories before, plus the item number: AB20 gives 3
    // + 50 + 20 = 73. The item number runs from 1 to the category's size, leading zeros allowed,
    // so S01 is S1 while A0 and S51 are refused. Case counts, and a blank, a sign or a trailing
    // letter spoils the number. The twenty nines overflow a long and must give no record rather
    // than wrap round to a valid one.
    for (const Case& c : {
             Case{"S1", 4}, Case{"S50", 53}, Case{"AB1", 54}, Case{"AB20", 73},
             Case{"A1", 74}, Case{"A5", 78}, Case{"S01", 4},
             Case{"A0", std::nullopt}, Case{"A", std::nullopt}, Case{"AB", std::nullopt},
             Case{"S51", std::nullopt}, Case{"AB21", std::nullopt}, Case{"A6", std::nullopt},
             Case{"", std::nullopt}, Case{"s1", std::nullopt}, Case{"1S", std::nullopt},
             Case{"B1", std::nullopt}, Case{"ZZ1", std::nullopt}, Case{"S1X", std::nullopt},
             Case{"S 1", std::nullopt}, Case{"S-1", std::nullopt}, Case{"ABC1", std::nullopt},
             Case{"S99999999999999999999", std::nullopt},
         }) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(find_stock_code(c.code, t, 3), c.record);
    }
}

TEST(StockCodes, OnlyCategoriesInUseAreSearched) {
    const StockCategories t = three_categories();
    // A is the third category, so a count of 2 hides it although its slot is filled in.
    EXPECT_EQ(find_stock_code("A1", t, 2), std::nullopt);
    EXPECT_EQ(find_stock_code("AB1", t, 2), 54);
    EXPECT_EQ(find_stock_code("S1", t, 0), std::nullopt);
    // A damaged count searches no further than the 48 slots there are.
    EXPECT_EQ(find_stock_code("A1", t, 30000), 74);
    // A negative count searches nothing, just as 0 does.
    EXPECT_EQ(find_stock_code("S1", t, -1), std::nullopt);
}

TEST(StockCodes, RecordNumberOfAnItem) {
    const StockCategories t = three_categories();
    EXPECT_EQ(stock_record_number(t, 1, 1), 4);
    EXPECT_EQ(stock_record_number(t, 2, 1), 54);
    // Item 5 of the third category is 3 + 50 + 20 + 5 = 78, the last record in use. Both the
    // category and the item are counted from 1.
    EXPECT_EQ(stock_record_number(t, 3, 5), 78);
}

// --- items ------------------------------------------------------------------

TEST(StockItem, CreatedAsDataSetUpWritesIt) {
    const Record r = StockItem::created("STOCK ITEMS");
    ASSERT_EQ(r.size(), kStockRecordLength);
    const std::string d0 = zeros(8), i0 = zeros(2), s0 = zeros(4);
    // The pieces stand in disk order and their lengths add up to 128, which fixes the offsets used
    // in the tests below: the quantity at 56, the unit at 64, the selling price at 74, the last
    // document at 97 and its date at 103.
    const std::string expected = "STOCK ITEMS" + spaces(19) + spaces(5) + spaces(1) + d0 + d0 + i0 + i0 +
                                 d0 + i0 + d0 + d0 + spaces(1) + spaces(4) + spaces(6) + s0 + spaces(6) + s0 +
                                 i0 + i0 + i0 + i0 + spaces(13);
    EXPECT_EQ(to_hex(r), to_hex(expected));
    EXPECT_FALSE(StockItem::decode(r).unused());
    // A free slot is known by its description, so the same layout counts as in use under one
    // description and as unused under the other.
    EXPECT_TRUE(StockItem::decode(StockItem::created("UNUSED")).unused());
}

TEST(StockItem, EncodesItsFieldsAtTheirOffsets) {
    StockItem item;
    item.description = "WIDGET, BRASS";
    item.qty_in_stock = 12;
    item.unit_index = 2;
    item.selling_price = 3.99;
    item.item_vat_code = '1';
    item.last_invoice_ref = " 42";
    item.last_sale_date = 870402;
    // encode() writes into a record that already exists and does not build a new one, so the
    // caller has to supply one of full length first.
    Record r = StockItem::created("");
    item.encode(r);
    EXPECT_EQ(r.substr(0, 30), "WIDGET, BRASS" + spaces(17));
    // Exponent 84 hex is 2^4, and 40 with its leading 1 restored is C0 hex, or 0.75: 0.75 * 16 =
    // 12.
    EXPECT_EQ(to_hex(r.substr(56, 8)), "00 00 00 00 00 00 40 84");
    EXPECT_EQ(to_hex(r.substr(64, 2)), "02 00");
    EXPECT_EQ(to_hex(r.substr(74, 8)), "60 8F C2 F5 28 5C 7F 82");
    EXPECT_EQ(r.substr(82, 1), "1");
    EXPECT_EQ(r.substr(97, 6), " 42   ");
    // The date is a single-precision number: 20 80 54 becomes D48020 hex, and exponent 94 scales
    // it to D4802 hex, 870402. Six digits fit in the 24 bits of precision, so the date comes back
    // exact.
    EXPECT_EQ(to_hex(r.substr(103, 4)), "20 80 54 94");

    const StockItem back = StockItem::decode(r);
    // Text comes back at its full field width with the trailing blanks, so a caller comparing it
    // with an unpadded string has to allow for them.
    EXPECT_EQ(back.description, "WIDGET, BRASS" + spaces(17));
    EXPECT_EQ(back.qty_in_stock, 12);
    EXPECT_EQ(back.unit_index, 2);
    EXPECT_EQ(back.selling_price, 3.99);
    EXPECT_EQ(back.item_vat_code, '1');
    EXPECT_EQ(back.last_invoice_ref, " 42   ");
    EXPECT_EQ(back.last_sale_date, 870402.0f);
}

TEST(StockItem, InvoicingAnItemKeepsEveryOtherByte) {
    // Stock maintenance's fields hold anything at all, and the selling price
    // is finer than an IEEE double: taking stock out changes the quantity,
    // the last document and its date, and nothing else.
    Record disk(kStockRecordLength, '\0');
    // The filler runs from 21 to 7A hex and neighbouring bytes differ, so a field written one byte
    // too far or too early shows up.
    for (std::size_t i = 0; i < disk.size(); ++i) disk[i] = static_cast<char>(0x21 + (i * 7) % 90);
    disk.replace(56, 8, from_hex("00 00 00 00 00 00 40 84"));      // 12 in stock
    // The format keeps 56 bits of precision against a double's 53. The lowest bit set here is lost
    // on decoding, so encoding the price again from its double would give 60 for 61.
    disk.replace(74, 8, from_hex("61 8F C2 F5 28 5C 7F 82"));      // 3.99 and a bit
    const Record before = disk;

    StockItem item = StockItem::decode(disk);
    item.qty_in_stock -= 4.5;
    item.last_invoice_ref = " 1234";
    item.last_sale_date = 870402;
    item.encode(disk);

    for (std::size_t i = 0; i < disk.size(); ++i) {
        // Bytes 56 to 63 are the quantity, 97 to 102 the last document and 103 to 106 its date.
        // The price at 74 to 81 is deliberately not excepted: a field whose value did not change
        // must keep its stored bytes.
        const bool changed_field = (i >= 56 && i < 64) || (i >= 97 && i < 107);
        if (!changed_field) {
            EXPECT_EQ(disk[i], before[i]) << "byte " << i;
        }
    }
    EXPECT_EQ(to_hex(disk.substr(56, 8)), "00 00 00 00 00 00 70 83");   // 7.5
    EXPECT_EQ(disk.substr(97, 6), " 1234 ");
}

// --- document numbers -------------------------------------------------------

TEST(DocumentNumbers, CounterStepsAndWraps) {
    struct Case {
        double counter;
        double next;
    };
    // The wrap value itself is not issued: 9998 + 1 reaches 9999, so the number after 9998 is 1.
    // Zero is the counter of a new file and is not given out by the wrap either.
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{9997, 9998}, Case{9998, 1}}) {
        EXPECT_EQ(next_document_counter(c.counter, 9999), c.next) << c.counter;
    }
    EXPECT_EQ(document_number_text(1), "1");
    EXPECT_EQ(document_number_text(9998), "9998");
}

TEST(DocumentNumbers, IssuingRewritesRecordOneUnderItsLock) {
    testing::TempFolder folder;
    Drives drives(folder.path());
    FileAccess files(drives);
    testing::LockTrace trace(files);
    files.create(4, "STOCK", kStockRecordLength);
    StockControl control = StockControl::created();
    // Starting two short of the wrap value makes three issues cover an ordinary step, the wrap and
    // the step after it.
    control.document_counter = 9997;
    control.filler = std::string(110, 'F');
    files.write(4, 1, control.encode());

    EXPECT_EQ(issue_document_number(files, 4), "9998");
    EXPECT_EQ(issue_document_number(files, 4), "1");
    EXPECT_EQ(issue_document_number(files, 4), "2");

    const Record r = files.read(4, 1);
    EXPECT_EQ(to_hex(r.substr(0, 18)), to_hex(from_hex("00 00 00 00 00 00 00 82 00 00 00 00 00 3C 1C 8E 01 00")));
    EXPECT_EQ(r.substr(18), std::string(110, 'F'));
    // Three issues make three pairs of lock and unlock. The plain create, write and read calls
    // around them add no requests, so code that needs the record held must ask for the lock
    // itself.
    ASSERT_EQ(trace.requests().size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(trace.requests()[i].operation, i % 2 == 0 ? "LR" : "UR");
        EXPECT_EQ(trace.requests()[i].first, 1);
    }
}

// --- UNITS ------------------------------------------------------------------

TEST(Units, SetUpListWrittenAndReadBack) {
    testing::TempFolder folder;
    write_units(folder.file("UNITS"), created_units());
    std::string expected = "EACH\r\nDOZ\r\nCASES\r\nTENS\r\nTHOUSANDS\r\nBOX\r\nWEEK\r\nMONTH\r\nFEET\r\n1000 SHEET\r\n";
    for (int i = 11; i <= 30; ++i) expected += "UNUSED\r\n";
    EXPECT_EQ(folder.read("UNITS"), expected);

    const UnitNames units = read_units(folder.file("UNITS"));
    EXPECT_EQ(units[0], "EACH");
    EXPECT_EQ(units[9], "1000 SHEET");
    EXPECT_EQ(units[29], "UNUSED");
    // The shown name is cut to six characters, and a shorter one is not padded.
    EXPECT_EQ(unit_shown(units[4]), "THOUSA");
    EXPECT_EQ(unit_shown(units[1]), "DOZ");
}

TEST(Units, AShortFileIsInputPastEnd) {
    testing::TempFolder folder;
    std::string text;
    // The list has exactly 30 lines, so 29 leave the last read with nothing to take.
    for (int i = 1; i <= 29; ++i) text += "EACH\r\n";
    folder.write("UNITS", text);
    try {
        read_units(folder.file("UNITS"));
        FAIL() << "no error";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.code(), kInputPastEnd);
    }
}

// A change of the list is one update: a stop at any write or sync of it
// leaves UNITS, once the next program has opened the folder, wholly the old
// list or wholly the new one, and no work file beside it once complete.
TEST(Units, AReplacementStoppedAnywhereLeavesTheOldListOrTheNew) {
    testing::TempFolder folder;
    const Drives drives(folder.path());
    const UnitNames before = created_units();
    UnitNames after = before;
    after[10] = "PALLET";
    after[29] = "ROLL";
    const auto unit_bytes = [&](const UnitNames& units) {
        write_units(folder.file("UNITS.EXPECTED"), units);
        return folder.read("UNITS.EXPECTED");
    };
    const std::string old_bytes = unit_bytes(before), new_bytes = unit_bytes(after);
    bool finished = false;
    // Each round stops the child one file operation later than the round before. Once stop_at
    // exceeds the operations a replacement needs, the child runs to its end, and that round
    // finishes the loop.
    for (int stop_at = 1; !finished; ++stop_at) {
        // Bounds the loop should the child fail to finish for some other reason.
        ASSERT_LT(stop_at, 60);
        // The round before may have left the new list in place, so the old one is put back first.
        folder.write("UNITS", old_bytes);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int count = 0;
            // The hook is set in the child alone, so the parent's own writes and its recovery are
            // neither counted nor stopped. SIGKILL lets no destructor or handler tidy up, and
            // returning 0 lets the operation go ahead.
            set_file_fault([&](FileOperation, const std::string&) {
                if (++count == stop_at) ::raise(SIGKILL);
                return 0;
            });
            FileAccess files(drives);
            replace_units(files, "UNITS", after);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // Recovery must come before the read, since a stop during the commit can leave UNITS to be
        // completed from the journal.
        recover_journals({folder.path()});   // as the next program does
        const std::string now = folder.read("UNITS");
        EXPECT_TRUE(now == old_bytes || now == new_bytes) << "stopped at operation " << stop_at;
        if (finished) {
            EXPECT_EQ(now, new_bytes);
            EXPECT_FALSE(host_file_exists(folder.file("UNITS.NEW")));
        }
    }
}

TEST(Units, LiveOnTheDriveOfTheFirstConfigurationCharacter) {
    CommonArea common;
    // The rest of the line is filled with another letter, so the drive can have come only from the
    // first character.
    common.status_line = "B" + std::string(49, 'N');
    EXPECT_EQ(units_file_name(common), "B:UNITS");
}

// --- DISCTABL ---------------------------------------------------------------

TEST(DiscountTable, CreatedAsDataSetUpWritesIt) {
    const Record r = DiscountTable::created().encode();
    EXPECT_EQ(r.substr(0, 60), "A    B    C    D    E    F    G    H    I    J    C.O.DC.W.O");
    // Twelve groups have a 5-byte code, a 2-byte count of days and a 4-byte rate: 60 + 24 + 48
    // bytes. The 4-byte checksum and 4 blanks make 140. A checksum of zero tallies because the
    // rates are all zero.
    EXPECT_EQ(to_hex(r.substr(60)), to_hex(zeros(24) + zeros(48) + zeros(4) + spaces(4)));
    EXPECT_TRUE(DiscountTable::decode(r).checksum_tallies());
}

TEST(DiscountTable, RatesAreStoredScaledWithTheirChecksum) {
    DiscountTable t = DiscountTable::created();
    // Groups are counted from 1 here but settlement_days from 0, so both lines set group 3.
    t.set_rate_percent(3, 2.5);
    t.settlement_days[2] = 30;
    const Record r = t.encode();
    // A rate is stored as its percentage times 10000. Group 3 lies 2 * 4 bytes into the rates, and
    // C350 hex, 50000/65536, times 2^15 is 25000.
    EXPECT_EQ(to_hex(r.substr(84 + 8, 4)), "00 50 43 8F");    // group 3: 25000
    EXPECT_EQ(to_hex(r.substr(132, 4)), "00 50 43 8F");       // checksum 25000
    EXPECT_EQ(to_hex(r.substr(60 + 4, 2)), "1E 00");          // 30 days

    const DiscountTable back = DiscountTable::decode(r);
    EXPECT_EQ(back.scaled_rates[2], 25000.0f);
    EXPECT_EQ(back.rate_checksum, 25000.0f);
    EXPECT_DOUBLE_EQ(back.rate_percent(3), 2.5);
    EXPECT_EQ(back.settlement_days[2], 30);
    EXPECT_TRUE(back.checksum_tallies());
    EXPECT_EQ(scaled_rate_from_percent(2.5), 25000.0f);
}

TEST(DiscountTable, AChecksumThatDoesNotTallyIsSeen) {
    DiscountTable t = DiscountTable::created();
    t.set_rate_percent(1, 2.5);
    Record r = t.encode();
    // These bytes are 20000, or 2 percent, while the stored checksum still says 25000. Decoding
    // keeps the stored figure, as recomputing it would hide the difference.
    r.replace(84, 4, from_hex("00 40 1C 8F"));   // group 1 changed behind the checksum's back
    const DiscountTable back = DiscountTable::decode(r);
    EXPECT_FALSE(back.checksum_tallies());
    EXPECT_EQ(back.rate_checksum, 25000.0f);
}

TEST(DiscountTable, ChecksumIsASinglePrecisionSum) {
    // In single precision 2^24 + 1 is 2^24, so adding 1 twice in group order
    // leaves 2^24, where an exact sum would give 2^24 + 2.
    DiscountTable t = DiscountTable::created();
    t.scaled_rates[0] = 16777216.0f;
    t.scaled_rates[1] = 1.0f;
    t.scaled_rates[2] = 1.0f;
    const DiscountTable back = DiscountTable::decode(t.encode());
    EXPECT_EQ(back.rate_checksum, 16777216.0f);
    EXPECT_TRUE(back.checksum_tallies());
    Record exact_sum = t.encode();
    exact_sum.replace(DiscountTable::kRateChecksumOffset, 4, from_hex("01 00 00 99"));   // 2^24 + 2
    // The check must add in the same precision and order as the writer does: even the
    // mathematically exact total is refused.
    EXPECT_FALSE(DiscountTable::decode(exact_sum).checksum_tallies());
}

TEST(DiscountTable, ReadAndWriteUnderTheRecordLock) {
    testing::TempFolder folder;
    Drives drives(folder.path());
    FileAccess files(drives);
    testing::LockTrace trace(files);
    files.create(5, "DISCTABL", kDiscountRecordLength);
    files.write(5, 1, DiscountTable::created().encode());
    DiscountTable t = read_discount_table(files, 5);
    t.set_rate_percent(12, 10);
    write_discount_table(files, 5, t);
    EXPECT_EQ(DiscountTable::decode(files.read(5, 1)).rate_checksum, 100000.0f);
    // Reading and writing the table make one lock and one unlock between them, not a pair each.
    ASSERT_EQ(trace.requests().size(), 2u);
    EXPECT_EQ(trace.requests()[0].operation, "LR");
    EXPECT_EQ(trace.requests()[1].operation, "UR");
}

}  // namespace
}  // namespace daybook
