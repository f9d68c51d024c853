/*
 * Turns the ledger's count of free transaction records, read afresh on each call, into a warning
 * text or a yes-or-no answer.
 */
#include "posting/transaction_file_room.h"

#include "store/transaction_records.h"

namespace daybook {

std::string nearly_full_notice(long records_left) {
    // A count below zero is shown as 0.
    return "ONLY " + std::to_string(records_left < 0 ? 0 : records_left) +
           " TRANSACTION RECORDS LEFT - THE MONTH-END COMPACTS THE FILE";
}

std::optional<std::string> transaction_file_notice(const PostingBooks& books) {
    const long left = books.ledger().transaction_records_left();
    // At 500 left there is no notice; at 499 there is.
    if (left >= kFewRecordsLeft) return std::nullopt;
    return nearly_full_notice(left);
}

bool room_for_entry(const PostingBooks& books) { return books.ledger().transaction_records_left() >= 1; }

}  // namespace daybook
