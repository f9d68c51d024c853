// The entries file: what the writer appends reads back whole, entry by entry
// and with each part in its place; the entries are found by run and by
// date; and any damage (a flipped byte, a cut, a part moved into another
// entry) is refused by the file's name and the record's number, never
// skipped.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/host_file.h"
#include "platform/run_time_error.h"
#include "store/entries_file.h"
#include "store/update.h"
#include "tests/support/temp_folder.h"

namespace daybook {
namespace {

using testing::TempFolder;

// Writes a small entries file through the real writer, then reads it back whole or damaged to pin
// what the log accepts and what it refuses. The builders below give fixed entries, receipt and
// document starting from this invoice, whose lines and VAT add up to its gross (100.00 + 100.00 +
// 15.00 = 215.00). The fixture appends them before each of its tests, one update per entry, and
// keeps the head record numbers and the raw bytes. Run 0 asks the writer to make the entry the
// first of its own run; later entries name that run by its head's record number.
LoggedEntry invoice(long run, float date, const std::string& reference) {
    LoggedEntry e;
    e.head.ledger = 'S';
    e.head.kind = EntryKind::kInvoice;
    e.head.program = EntryProgram::kLedgerEntry;
    e.head.date = date;
    e.head.account = 12;
    e.head.account_name = "ABLE ENGINEERING LTD";
    e.head.reference = reference;
    e.head.transaction = 57;
    e.head.gross = 215.0;
    e.head.vat = 15.0;
    e.head.run = run;
    e.head.run_date = 870315;
    e.head.posted = "19870315093000";
    e.head.host = "till2";
    e.head.process = 4211;
    e.lines = {{3, 1, 100.0, 15.0, true}, {5, 2, 100.0, 0.0, true}};
    return e;
}

// Starts as an invoice of run 2, the record the first invoice lands on, so both belong to one run.
// The first allocation settles 102.50 of the item's 115.00, which is the 100.00 received plus the
// 2.50 discount. The second is blank, to show that an allocation tied to no item still takes its
// place.
LoggedEntry receipt() {
    LoggedEntry e = invoice(2, 870316, "C1");
    e.head.kind = EntryKind::kReceipt;
    e.head.program = EntryProgram::kCashBook;
    e.head.gross = 100.0;
    e.head.vat = 0;
    e.head.discount = 2.5;
    e.head.bank_or_cash = 26;
    e.lines.clear();
    e.allocations = {{57, 870301, '1', "R1", "", 115.0, 102.5}, {0, 0, ' ', "", "", 0, 0.0}};
    return e;
}

// Run 0 again, so this entry opens a second run. It fills both optional parts, the document and
// its delivery address, so that every sort of document part is written. The bolts line is
// consistent in itself: 80 at 2.50 is 200.00 net. The text line sets only its description and
// relies on the default line kind, which must read back as text.
LoggedEntry document() {
    LoggedEntry e = invoice(0, 870317, "17");
    e.head.program = EntryProgram::kInvoiceProduction;
    LoggedDocument d;
    d.address.name = "CROWN STORES";
    d.address.lines = {"1 HIGH STREET", "OLDTOWN", ""};
    d.address.post_code = "AB1 2CD";
    DocumentAddress delivery;
    delivery.name = "CROWN STORES DEPOT";
    d.delivery = delivery;
    d.notes.order_number = "PO 4471";
    d.notes.narrative = "THANK YOU";
    d.notes.discount_applies = true;
    d.notes.discount_rate = 2.5f;
    d.notes.settlement_days = 30;
    d.notes.discount_total = 5.38;
    d.vat.goods[0] = 200.0;
    d.vat.vat[0] = 30.0;
    d.vat.rates.fill(0.15f);
    DocumentLine bolts;
    bolts.line_kind = DocumentLine::kStockItem;
    bolts.item_code = "S51";
    bolts.stock_record = 5;
    bolts.description = "BOLTS M6";
    bolts.unit = "BOX";
    bolts.unit_price = 2.5;
    bolts.quantity = 80;
    bolts.net = 200.0;
    bolts.nominal_account = 3;
    DocumentLine text;
    text.description = "DELIVERED TUESDAY";
    d.lines = {bolts, text};
    e.document = d;
    return e;
}

// Closes run 2. The postings balance to nothing (-100.00 + 115.00 - 15.00 = 0). The program that
// posted differs from the one that kept the run, and recovered is set, so a reader that mixed up
// the two programs or dropped the flag would be caught.
LoggedRunEnd run_end() {
    LoggedRunEnd end;
    end.head.ledger = 'S';
    end.head.program = EntryProgram::kLedgerEntry;
    end.head.run = 2;
    end.head.run_date = 870315;
    end.head.posting_date = 870315;
    end.head.reference = "S.D.B.";
    end.head.vat = -15.0;
    end.head.goods[0] = 100.0;
    end.head.entries = 1;
    end.head.posted = "19870315120000";
    end.head.host = "till2";
    end.head.process = 4211;
    end.head.posted_by = EntryProgram::kDaybookTotals;
    end.head.recovered = true;
    end.postings = {{3, 2, -100.0}, {24, 3, 115.0}, {25, 4, -15.0}};
    return end;
}

class EntriesFileTest : public ::testing::Test {
protected:
    // The file written as four updates: an invoice (record 2, two lines),
    // a receipt (5, two allocations), a document (8: two analysis lines,
    // address, delivery, notes, VAT, two document lines) and a run end
    // (17, three postings).
    void SetUp() override {
        // The file is closed by the time write_all returns, since its FileAccess is local, so the
        // bytes taken next are what was left on disk.
        write_all();
        bytes = folder.read("SENTRIES");
    }
    void write_all() {
        FileAccess files(drives);
        create_entries_file(files, drives, 1, "C:SENTRIES");
        EntriesWriter writer(files, 1, 'S');
        // Append needs an open update, and gives back the record number of the head it wrote, not
        // of the last part.
        const auto in_update = [&](const auto& record) {
            Update update(files);
            const long at = writer.append(record, "19870315093000");
            update.commit();
            return at;
        };
        // A braced list is evaluated left to right, so the four appends happen in this order; the
        // record numbers the tests expect depend on it.
        records = {in_update(invoice(0, 870315, "R1")), in_update(receipt()), in_update(document()), in_update(run_end())};
    }
    // Expects the parse to fail with the corrupt-chain code and a subject naming exactly this
    // record, so damage noticed only at a later record fails too.
    static void expect_refused(const std::string& bytes, long record, const std::string& what) {
        try {
            (void)EntriesLog::parse("SENTRIES", bytes);
            // Not fatal, so the remaining damage cases still run.
            ADD_FAILURE() << what << ": read without a word";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.code(), kCorruptChain) << what;
            EXPECT_EQ(e.subject(), "SENTRIES record " + std::to_string(record)) << what;
        }
    }
    // Declared before drives, which is built from its path; members are initialised in the order
    // of declaration.
    TempFolder folder;
    Drives drives{folder.path()};
    std::vector<long> records;
    std::string bytes;
};

TEST_F(EntriesFileTest, WhatIsAppendedReadsBackWholeInOrderWithTheFirstEntryItsOwnRun) {
    // A head is followed directly by its parts, and record 1 is the file's own: 2 + 1 + 2 lines =
    // 5, 5 + 1 + 2 allocations = 8, 8 + 1 + 8 document parts = 17, and three postings after that
    // end the file at record 20.
    EXPECT_EQ(records, (std::vector<long>{2, 5, 8, 17}));
    EXPECT_EQ(bytes.size(), 20 * kEntryRecordLength);
    const EntriesLog log = EntriesLog::read(drives, "C:SENTRIES");
    ASSERT_EQ(log.entries().size(), 3u);
    ASSERT_EQ(log.run_ends().size(), 1u);

    const LoggedEntry& first = log.entries()[0];
    EXPECT_EQ(first.record, 2);
    EXPECT_EQ(first.head.run, 2) << "a run's first entry is its run";
    EXPECT_EQ(first.head.parts, 2);
    // Names and references come back padded to their field's width, here 20 characters and 10
    // blanks, while the host comes back without padding. Comparisons elsewhere must allow for it.
    EXPECT_EQ(first.head.account_name, "ABLE ENGINEERING LTD          ");
    EXPECT_EQ(first.head.host, "till2");
    EXPECT_EQ(first.head.process, 4211);
    EXPECT_EQ(first.head.posted, "19870315093000");
    ASSERT_EQ(first.lines.size(), 2u);
    EXPECT_EQ(first.lines[1].nominal_account, 5);
    EXPECT_EQ(first.lines[1].vat_code, 2);
    EXPECT_DOUBLE_EQ(first.lines[0].vat, 15.0);

    const LoggedEntry& cash = log.entries()[1];
    EXPECT_EQ(cash.head.kind, EntryKind::kReceipt);
    EXPECT_DOUBLE_EQ(cash.head.discount, 2.5);
    EXPECT_EQ(cash.head.bank_or_cash, 26);
    ASSERT_EQ(cash.allocations.size(), 2u);
    EXPECT_EQ(cash.allocations[0].item_record, 57);
    EXPECT_EQ(cash.allocations[0].item_reference, "R1    ");
    EXPECT_DOUBLE_EQ(cash.allocations[0].allocated, 102.5);

    const LoggedEntry& doc = log.entries()[2];
    ASSERT_TRUE(doc.document);
    EXPECT_EQ(doc.document->address.lines[1], std::string("OLDTOWN") + std::string(18, ' '));
    ASSERT_TRUE(doc.document->delivery);
    EXPECT_EQ(doc.document->notes.narrative, "THANK YOU") << "the narrative as long as it was typed";
    EXPECT_EQ(doc.document->notes.settlement_days, 30);
    EXPECT_FLOAT_EQ(doc.document->vat.rates[5], 0.15f);
    ASSERT_EQ(doc.document->lines.size(), 2u);
    EXPECT_EQ(doc.document->lines[0].item_code, "S51");
    EXPECT_DOUBLE_EQ(doc.document->lines[0].quantity, 80.0);
    EXPECT_EQ(doc.document->lines[1].line_kind, DocumentLine::kText);

    const LoggedRunEnd& end = log.run_ends()[0];
    EXPECT_EQ(end.record, 17);
    EXPECT_TRUE(end.head.recovered);
    EXPECT_EQ(end.head.posted_by, EntryProgram::kDaybookTotals);
    ASSERT_EQ(end.postings.size(), 3u);
    EXPECT_EQ(end.postings[1].account, 24);
    EXPECT_EQ(end.postings[1].record, 3);
    EXPECT_DOUBLE_EQ(end.postings[2].amount, -15.0);

    // The invoice and the receipt only: the document was appended with run 0 and so has its own
    // run, 8.
    EXPECT_EQ(log.of_run(2).size(), 2u);
    // The pointer is into the log's own entries, so it is good only while the log lives.
    EXPECT_EQ(log.entry_at(8), &log.entries()[2]);
    EXPECT_EQ(log.entry_at(9), nullptr) << "record 9 is a part, not an entry";
}

// A blank narrative must not be trimmed away to an empty string, although a typed one reads back
// without padding.
TEST_F(EntriesFileTest, ADocumentWithoutANarrativeKeepsItsEightyBlanks) {
    LoggedEntry e = document();
    e.document->notes.narrative = std::string(80, ' ');
    FileAccess files(drives);
    // The fixture has already created the file, so it is opened here and the entry goes after the
    // run end.
    files.open(1, "C:SENTRIES", kEntryRecordLength);
    Update update(files);
    const long at = EntriesWriter(files, 1, 'S').append(e, "");
    update.commit();
    const EntriesLog log = EntriesLog::read(drives, "C:SENTRIES");
    const LoggedEntry* read = log.entry_at(at);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->document->notes.narrative, std::string(80, ' '));
}

TEST_F(EntriesFileTest, EntriesAreFoundByTheirOwnDatesBothEndsIncludedAcrossTheCentury) {
    const EntriesLog log = EntriesLog::parse("SENTRIES", bytes);
    // References are padded in the file, hence the trim before they are joined.
    const auto references = [&](long from, long to) {
        std::string out;
        for (const LoggedEntry* e : log.dated(from, to)) out += trim_right(e->head.reference) + " ";
        return out;
    };
    EXPECT_EQ(references(19870315, 19870316), "R1 C1 ");
    EXPECT_EQ(references(19870316, 19870317), "C1 17 ");
    EXPECT_EQ(references(19870318, 20991231), "");
    EXPECT_EQ(entry_date_key(991231), 19991231);
    EXPECT_EQ(entry_date_key(101), 20000101);
    // As plain numbers 991231 is greater than 101, which stands for 000101; the key puts the
    // century in front so that 1999 sorts before 2000.
    EXPECT_LT(entry_date_key(991231), entry_date_key(101));
}

TEST_F(EntriesFileTest, AFileWithoutEntriesAndAMissingFileReadEmpty) {
    // The fixture writes only SENTRIES, so this file does not exist; that reads as no entries, not
    // as an error.
    EXPECT_TRUE(EntriesLog::read(drives, "C:PENTRIES").entries().empty());
    EXPECT_TRUE(EntriesLog::parse("PENTRIES", "").entries().empty());
}

TEST_F(EntriesFileTest, DamageIsRefusedByTheRecordItIsIn) {
    // Flips the lowest bit of one byte in a copy; records count from 1 and bytes from 0, hence
    // record - 1.
    const auto flipped = [&](long record, std::size_t offset) {
        std::string damaged = bytes;
        damaged[static_cast<std::size_t>(record - 1) * kEntryRecordLength + offset] ^= 0x01;
        return damaged;
    };
    const auto record_bytes = [&](long record) {
        return bytes.substr(static_cast<std::size_t>(record - 1) * kEntryRecordLength, kEntryRecordLength);
    };
    expect_refused(flipped(1, 5), 1, "the file's own record");
    expect_refused(flipped(2, 55), 2, "an amount in an entry's head");
    expect_refused(flipped(4, 10), 4, "a line's net");
    expect_refused(flipped(13, 60), 13, "a document's stock line");
    expect_refused(flipped(18, 124), 18, "a posting's checksum");
    expect_refused(bytes.substr(0, 10 * kEntryRecordLength + 60), 11, "a file cut inside a record");
    // Nine whole records remain, each sound in itself. The document's head at 8 promises more
    // parts, so the first one absent, 10, is named.
    expect_refused(bytes.substr(0, 9 * kEntryRecordLength), 10, "a file cut between an entry's parts");
    // The invoice's second line put in the place of the receipt's second
    // allocation: a record of another entry, refused where it stands.
    std::string moved = bytes;
    // Offset 6 records is record 7. The line put there is intact, but it was sealed for the head
    // at 2 and now stands under the head at 5.
    moved.replace(6 * kEntryRecordLength, kEntryRecordLength, record_bytes(4));
    expect_refused(moved, 7, "a part of another entry");
    // A sealed record of an unknown kind, and a head whose count runs past the end.
    std::string unknown = bytes + bytes.substr(0, kEntryRecordLength);
    unknown[20 * kEntryRecordLength] = 'Q';
    Record r = unknown.substr(20 * kEntryRecordLength);
    // Sealed afresh for its own place after the kind is changed, so the refusal comes from the
    // kind and not from a stale checksum.
    seal_entry_record(r, 21);
    unknown.replace(20 * kEntryRecordLength, kEntryRecordLength, r);
    expect_refused(unknown, 21, "a record of no kind the file has");
}

TEST(EntriesFileAppend, OutsideAnUpdateIsAMistakeOfTheProgramNotAWrite) {
    TempFolder folder;
    Drives drives{folder.path()};
    FileAccess files(drives);
    create_entries_file(files, drives, 1, "C:SENTRIES");
    EXPECT_THROW(EntriesWriter(files, 1, 'S').append(invoice(0, 870315, "R1"), ""), std::logic_error);
    // Still empty, so creating the file does not write its first record at once either.
    EXPECT_EQ(folder.read("SENTRIES"), "");
}

// What a run writes beside its entries outside an update (its printed
// mark) waits while another process, a backup, holds the whole file.
TEST_F(EntriesFileTest, AWriteBesideTheEntriesWaitsWhileAnotherProcessHoldsTheFile) {
    // One pipe tells the test that the lock is held, the other tells the child to let go, so the
    // order does not hang on timing.
    int held[2], release[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t backup = ::fork();
    // The child leaves by _exit, which runs no destructors; otherwise it would remove the
    // temporary folder that the parent is still using.
    if (backup == 0) {
        const std::shared_ptr<HostFile> file = HostFile::open(folder.file("SENTRIES"), false);
        (void)!::write(held[1], file->try_lock(0, 0) ? "H" : "-", 1);
        // Blocks here with the lock held until the parent writes; the lock goes when the process
        // ends.
        char go = 0;
        (void)!::read(release[0], &go, 1);
        ::_exit(0);
    }
    char got = 0;
    ASSERT_EQ(::read(held[0], &got, 1), 1);
    ASSERT_EQ(got, 'H');

    FileAccess files(drives);
    ASSERT_TRUE(open_entries_file(files, drives, 1, "C:SENTRIES"));
    // Atomic because the thread sets it while this one reads it.
    std::atomic<bool> written{false};
    std::thread run([&] { with_entries_held(files, 1, [&] { written = true; }); });
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_FALSE(written) << "written while the file was held";
    (void)!::write(release[1], "G", 1);
    // Joined before files is used again below, so two threads never work on it at once.
    run.join();
    EXPECT_TRUE(written);
    ::waitpid(backup, nullptr, 0);
    for (int fd : {held[0], held[1], release[0], release[1]}) ::close(fd);

    // Inside an update it is a mistake of the program.
    Update update(files);
    // The reverse of append, which throws when no update is open.
    EXPECT_THROW(with_entries_held(files, 1, [] {}), std::logic_error);
}

}  // namespace
}  // namespace daybook
