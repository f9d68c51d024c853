/*
 * Compares the ledger's count of free transaction records with two limits. Below kFewRecordsLeft
 * the run is only warned, so 499 gives the notice and 500 does not; below 1 the entry is refused,
 * and the caller must ask before writing it.
 */
#include "posting/transaction_file_room.h"

#include "store/transaction_records.h"

namespace daybook {

namespace {
constexpr int kNoticeRow = 24;
}


std::string nearly_full_notice(long records_left) {
    // A count below zero is shown as 0.
    return "ONLY " + std::to_string(records_left < 0 ? 0 : records_left) +
           " TRANSACTION RECORDS LEFT - THE MONTH-END COMPACTS THE FILE";
}

void warn_when_transaction_file_nearly_full(Console& console, const PostingBooks& books) {
    const long left = books.ledger().transaction_records_left();
    if (left >= kFewRecordsLeft) return;
    console.print(console.clear_line_at(kNoticeRow, 1) + nearly_full_notice(left));
}

bool room_for_entry(Console& console, const PostingBooks& books) {
    if (books.ledger().transaction_records_left() >= 1) return true;
    console.print(console.clear_line_at(kNoticeRow, 1) + std::string(kTransactionFileFull));
    console.bell();
    return false;
}

}  // namespace daybook
