// The ledger transaction files: STRAN / PTRAN control and
// transaction records, PTRAN2 and REMINFO byte for byte, carried bytes,
// the purchase invoice counter and the display-name tables.
#include "store/transaction_records.h"

#include <gtest/gtest.h>

#include "tests/store/hex_fixture.h"

namespace daybook {
namespace {

using testing::from_hex;
using testing::spaces;
using testing::to_hex;

// --- record 1 ---------------------------------------------------------------

TEST(LedgerControl, EncodesEachFieldAtItsOffset) {
    // Record 1 is five 16-bit integers at offsets 0, 2, 4, 6 and 8, low byte first, followed by 22
    // bytes of text. 200 is C8 hex, hence "C8 00".
    LedgerControl c;
    c.capacity = 200;
    c.carried_integer = 199;
    c.last_record_used = 57;
    c.highest_account = 12;
    c.purchase_invoice_counter = 32700;
    c.carried_text = "CARRIED TEXT";
    const std::string expected = from_hex("C8 00 C7 00 39 00 0C 00 BC 7F") + "CARRIED TEXT" + spaces(10);
    EXPECT_EQ(to_hex(c.encode()), to_hex(expected));

    const LedgerControl back = LedgerControl::decode(expected);
    EXPECT_EQ(back.capacity, 200);
    EXPECT_EQ(back.carried_integer, 199);
    EXPECT_EQ(back.last_record_used, 57);
    EXPECT_EQ(back.highest_account, 12);
    EXPECT_EQ(back.purchase_invoice_counter, 32700);
    // Encoding pads the 12 characters to the full 22, and decoding keeps the padding, so a field
    // read back is not equal to the short text that was assigned.
    EXPECT_EQ(back.carried_text, "CARRIED TEXT" + spaces(10));
}

TEST(LedgerControl, CreatedAsDataSetUpWritesIt) {
    // Integers N, N, 1, 0, then 24 spaces.
    const Record r = LedgerControl::created(200).encode();
    EXPECT_EQ(to_hex(r), to_hex(from_hex("C8 00 C8 00 01 00 00 00") + spaces(24)));
    const LedgerControl c = LedgerControl::decode(r);
    EXPECT_EQ(c.capacity, 200);
    EXPECT_EQ(c.last_record_used, 1);
    EXPECT_EQ(c.highest_account, 0);
    // The counter occupies bytes 8 and 9, the first two of the 24 spaces, so it reads as 2020 hex,
    // or 8224, until it is first stepped.
    EXPECT_EQ(c.purchase_invoice_counter, 0x2020);   // two of the spaces
    // A capacity of 0 is accepted, and last_record_used is still 1 because the header counts as a
    // used record.
    EXPECT_EQ(LedgerControl::created(0).encode(), from_hex("00 00 00 00 01 00 00 00") + spaces(24));
}

TEST(LedgerControl, CarriedFieldsSurviveAReadAndRewrite) {
    // The carried part starts with a zero byte and control characters. It comes back whole only if
    // the text is handled by its length, not as a string ending at zero.
    const Record disk = from_hex("C8 00 FF 7F 39 00 0C 00 10 00 00 01 02 03") + "ABCDEFGHIJKLMNOPQR";
    ASSERT_EQ(disk.size(), 32u);
    LedgerControl c = LedgerControl::decode(disk);
    EXPECT_EQ(c.carried_integer, 32767);
    c.last_record_used = 58;
    c.highest_account = 13;
    const Record rewritten = c.encode();
    // Only the two assigned fields differ: 58 is 3A hex and 13 is 0D. The integer at offset 2 and
    // the counter at offset 8 return unchanged.
    EXPECT_EQ(to_hex(rewritten.substr(0, 10)), "C8 00 FF 7F 3A 00 0D 00 10 00");
    EXPECT_EQ(rewritten.substr(10), disk.substr(10));
}

TEST(PurchaseInvoiceCounter, StepsFrom32700To1) {
    struct Case {
        int counter, next;
    } cases[] = {{0, 1}, {1, 2}, {41, 42}, {32699, 32700}, {32700, 1}, {32701, 1}};
    for (const Case& c : cases) EXPECT_EQ(next_purchase_invoice_number(c.counter), c.next) << c.counter;
}

// --- transactions -----------------------------------------------------------

TEST(LedgerTransaction, EncodesEachFieldAtItsOffset) {
    LedgerTransaction t;
    t.date = 880215;
    t.type = kInvoiceType;
    t.reference = "INV123";
    t.amount = 117.5;
    t.paid_or_balance = 250;
    t.status = kOrdinaryStatus;
    t.previous = 57;
    t.next = 0;
    // The fields are packed with no filler, 4 + 1 + 6 + 8 + 8 + 1 + 2 + 2 = 32, so the amounts
    // start at odd offsets and the record cannot be read through a plainly aligned struct. For
    // 117.50 the bytes 6B 87 mean 0.91796875 x 2^7.
    const std::string expected = from_hex("70 E5 56 94")               // 0 date 880215
                                 + "1"                                // 4 type
                                 + "INV123"                           // 5 reference
                                 + from_hex("00 00 00 00 00 00 6B 87")  // 11 amount 117.50
                                 + from_hex("00 00 00 00 00 00 7A 88")  // 19 balance 250
                                 + " "                                // 27 status
                                 + from_hex("39 00")                  // 28 previous 57
                                 + from_hex("00 00");                 // 30 next 0
    ASSERT_EQ(expected.size(), 32u);
    EXPECT_EQ(to_hex(t.encode()), to_hex(expected));

    // Decoding starts from the hand-written bytes and not from the encoder's output, so the same
    // mistake in both directions cannot cancel out.
    const LedgerTransaction back = LedgerTransaction::decode(expected);
    EXPECT_EQ(back.date, 880215.0f);
    EXPECT_EQ(back.type, '1');
    EXPECT_EQ(back.reference, "INV123");
    EXPECT_EQ(back.amount, 117.5);
    EXPECT_EQ(back.paid_or_balance, 250);
    EXPECT_EQ(back.status, ' ');
    EXPECT_EQ(back.previous, 57);
    EXPECT_EQ(back.next, 0);
}

TEST(LedgerTransaction, SignedAmountsOfCreditNotesAndPurchaseInvoices) {
    // A purchase invoice of 100.00 is stored as -100.00; a sales credit note likewise.
    LedgerTransaction t;
    t.type = kCreditNoteType;
    t.reference = "CN1";
    t.amount = -100;
    t.status = kHeldStatus;
    t.next = 300;
    const Record r = t.encode();
    // The sign is the top bit of the byte before the exponent: +100 would end in 48 87, and -100
    // ends in C8 87.
    EXPECT_EQ(to_hex(r.substr(11, 8)), "00 00 00 00 00 00 C8 87");
    // A reference shorter than six characters is filled with spaces on the right; without that,
    // every later field would move.
    EXPECT_EQ(r.substr(4, 7), "2CN1   ");
    EXPECT_EQ(r.substr(27, 1), "9");
    // 300 is 012C hex, stored low byte first. A value above 255 is used so that swapped bytes
    // would show.
    EXPECT_EQ(to_hex(r.substr(30, 2)), "2C 01");
    EXPECT_EQ(LedgerTransaction::decode(r).amount, -100);
}

TEST(LedgerTransaction, EncodeOverKeepsTheBytesOfUnchangedNumbers) {
    // 12.34 and 0.1 as the original run time stores them (55 fraction bits).
    const Record disk = from_hex("F0 B3 54 94") + "1" + "ABC123" + from_hex("71 3D 0A D7 A3 70 45 84") +
                        from_hex("CD CC CC CC CC CC 4C 7D") + "4" + from_hex("05 00 00 00");
    ASSERT_EQ(disk.size(), 32u);
    LedgerTransaction t = LedgerTransaction::decode(disk);
    t.next = 58;
    // encode_over takes the old record as well and keeps the stored bytes of any number whose
    // value has not changed. Plain encode has only the double to work from, which cannot hold all
    // 55 fraction bits of 0.1.
    const Record rewritten = t.encode_over(disk);
    EXPECT_EQ(rewritten.substr(0, 30), disk.substr(0, 30));
    EXPECT_EQ(to_hex(rewritten.substr(30)), "3A 00");
}

// The upper-case names are all seven characters wide, "CASH" and the unknown type included, so
// they can be printed in a column. The allocation names are not padded, and type 1 gives an empty
// one; the flag selects the short form.
TEST(LedgerTransaction, TypeNames) {
    EXPECT_EQ(transaction_type_name('1'), "INVOICE");
    EXPECT_EQ(transaction_type_name('2'), "CR/NOTE");
    EXPECT_EQ(transaction_type_name('3'), "CASH   ");
    EXPECT_EQ(transaction_type_name(' '), "       ");
    EXPECT_EQ(transaction_type_name_mixed('1'), "Invoice");
    EXPECT_EQ(transaction_type_name_mixed('2'), "Cr/Note");
    EXPECT_EQ(allocation_type_name('2', false), "Credit");
    EXPECT_EQ(allocation_type_name('2', true), "Cr");
    EXPECT_EQ(allocation_type_name('1', false), "");
    EXPECT_EQ(allocation_type_name('1', true), "");
}

// Only 4, 5, 8 and 9 have a name; other digits, a space and a letter such as X give empty text.
// Having a name does not make an item held: 4 is named but only 8 and 9 count as held.
TEST(LedgerTransaction, StatusNamesByTheNumericValueOfTheCharacter) {
    struct Case {
        char status;
        std::string_view name, short_name;
    } cases[] = {
        {' ', "", ""},          {'0', "", ""},         {'1', "", ""},
        {'2', "", ""},          {'3', "", ""},         {'4', "Bal B/F", "B/F"},
        {'5', "Journal", "Jnl"}, {'6', "", ""},         {'7', "", ""},
        {'8', "Bal Held", "B.H"}, {'9', "Held", "Hld"}, {'X', "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(status_name(c.status), c.name) << c.status;
        EXPECT_EQ(status_name(c.status, true), c.short_name) << c.status;
    }
    EXPECT_TRUE(is_held_status('8'));
    EXPECT_TRUE(is_held_status('9'));
    EXPECT_FALSE(is_held_status('4'));
    EXPECT_FALSE(is_held_status(' '));
}

// --- PTRAN2 -----------------------------------------------------------------

TEST(Ptran2Record, LedgerEntrySetsTheNumberRightAlignedInSix) {
    // The spare part runs from byte 13 to the end and includes a zero byte, so it must be carried
    // by length. The 13 bytes before it are the ones a ledger entry rewrites.
    Record disk = spaces(13) + "SPARE BYTES" + from_hex("00 01 02 03 04 05 06 07");
    ASSERT_EQ(disk.size(), 32u);
    Ptran2Record p = Ptran2Record::decode(disk);
    p.set_ledger_invoice(32700);
    const Record r = p.encode();
    // The layout is the source letter L, the number in six places and six spaces: 1 + 6 + 6 = 13.
    EXPECT_EQ(r.substr(0, 13), "L 32700      ");
    EXPECT_EQ(r.substr(13), disk.substr(13));   // spare carried
    EXPECT_EQ(Ptran2Record::decode(r).invoice_number_text(), " 32700");

    // Setting a shorter number on the same object shows that the field is refilled completely and
    // no digit of 32700 remains.
    p.set_ledger_invoice(7);
    EXPECT_EQ(p.encode().substr(0, 13), "L     7      ");
}

// The largest counter value has five digits, so the text of six places starts with at least one
// space. Code that compares these numbers as text must keep the leading spaces.
TEST(Ptran2Record, NumberText) {
    EXPECT_EQ(purchase_invoice_number_text(1), "     1");
    EXPECT_EQ(purchase_invoice_number_text(8225), "  8225");
    EXPECT_EQ(purchase_invoice_number_text(32700), " 32700");
}

TEST(Ptran2Record, BlankRecordOf32Spaces) {
    const Ptran2Record p = Ptran2Record::decode(spaces(32));
    EXPECT_EQ(p.source, " ");
    EXPECT_EQ(p.encode(), spaces(32));
    // A default-constructed record encodes to the same 32 spaces as a blank one on disk, so either
    // can be used to clear an entry.
    EXPECT_EQ(Ptran2Record{}.encode(), spaces(32));
}

// --- REMINFO ----------------------------------------------------------------

TEST(RemittanceHeader, CreatedAsDataSetUpWritesIt) {
    // The header is one byte, the 16-bit number of the last record written, then text. That number
    // starts at 1, the header itself, as in the STRAN header.
    EXPECT_EQ(to_hex(RemittanceHeader::created().encode()), to_hex(" " + from_hex("01 00") + spaces(29)));
}

TEST(RemittanceHeader, EncodesAndCarriesItsSpareBytes) {
    // Byte 0 is 00 here instead of the usual space, and the last byte is FF. Both must return as
    // they were, since only the record number and the run date are assigned.
    const Record disk = from_hex("00 04 00") + "15.02.88" + "SPARE" + spaces(15) + from_hex("FF");
    ASSERT_EQ(disk.size(), 32u);
    RemittanceHeader h = RemittanceHeader::decode(disk);
    EXPECT_EQ(h.last_record_written, 4);
    EXPECT_EQ(h.run_date, "15.02.88");
    h.last_record_written = 7;
    h.run_date = "16.02.88";
    const Record r = h.encode();
    EXPECT_EQ(to_hex(r.substr(0, 3)), "00 07 00");
    EXPECT_EQ(r.substr(3, 8), "16.02.88");
    EXPECT_EQ(r.substr(11), disk.substr(11));
}

TEST(RemittanceRecord, PaymentDetailAndUnallocatedRecords) {
    // The three kinds share one layout: kind 1 byte, number 2, amount 8, reference 6 and spare 15,
    // in all 32. What the number and amount mean depends on the kind, so the kind has to be read
    // first.
    RemittanceRecord h;
    h.record_kind = kRemittancePayment;
    h.number = 12;   // the supplier
    h.amount = 5;    // the discount
    h.reference = "CHQ001";
    EXPECT_EQ(to_hex(h.encode()),
              to_hex("H" + from_hex("0C 00 00 00 00 00 00 00 20 83") + "CHQ001" + spaces(15)));

    RemittanceRecord d = h;   // the reference is carried from the record before
    d.record_kind = kRemittanceDetail;
    d.number = 58;   // the PTRAN record paid
    d.amount = -60;
    EXPECT_EQ(to_hex(d.encode()),
              to_hex("D" + from_hex("3A 00 00 00 00 00 00 00 F0 86") + "CHQ001" + spaces(15)));

    RemittanceRecord u = d;
    u.record_kind = kRemittanceUnallocated;
    // An unallocated amount belongs to no PTRAN record, so the number must be cleared to 0;
    // otherwise the 58 copied from the detail record would remain.
    u.number = 0;
    u.amount = -40;
    const Record ur = u.encode();
    EXPECT_EQ(to_hex(ur), to_hex("U" + from_hex("00 00 00 00 00 00 00 00 A0 86") + "CHQ001" + spaces(15)));

    const RemittanceRecord back = RemittanceRecord::decode(ur);
    EXPECT_EQ(back.record_kind, 'U');
    EXPECT_EQ(back.number, 0);
    EXPECT_EQ(back.amount, -40);
    EXPECT_EQ(back.reference, "CHQ001");
    EXPECT_EQ(back.spare, spaces(15));
}

TEST(RemittanceRecord, BlankAsDataSetUpWritesIt) {
    // Unlike a blank STRAN record, the number and amount are zero bytes here and not spaces, so a
    // blank record decodes to number 0 instead of 8224. The 21 spaces are the reference (6) and
    // the spare part (15).
    EXPECT_EQ(to_hex(RemittanceRecord::blank().encode()), to_hex(" " + from_hex("00 00") + std::string(8, '\0') + spaces(21)));
}

TEST(RemittanceRecord, SpareSurvivesAReadAndRewrite) {
    const Record disk = "D" + from_hex("3A 00 00 00 00 00 00 00 F0 86") + "CHQ001" + "SPARE-BYTES-" + from_hex("00 01 02");
    RemittanceRecord m = RemittanceRecord::decode(disk);
    m.amount = -50;
    const Record r = m.encode_over(disk);
    // The amount lies in bytes 3 to 10. Everything on either side, kind and number before it and
    // reference and spare bytes after it, must match the old record exactly.
    EXPECT_EQ(r.substr(0, 3), disk.substr(0, 3));
    EXPECT_EQ(r.substr(11), disk.substr(11));
    EXPECT_EQ(RemittanceRecord::decode(r).amount, -50);
}

}  // namespace
}  // namespace daybook
