// The write-back of a receipt or payment, with its lock requests.
#include "posting/cash_book_write_back.h"

#include <algorithm>
#include <array>

#include "core/dates.h"
#include "core/money.h"
#include "store/update.h"

namespace daybook {

namespace {

// Applies one finished allocation to the ledger files inside a single update. Each changed item is
// locked, read again, compared with what the screen listed and rewritten, while its amount is
// gathered under the aged balance it belongs to. The account's balance record follows, because it
// needs those sums. A mismatch throws before the commit, so the items already handled are dropped
// with the rest.
constexpr int kOldestAgedBucket = 3;

}  // namespace

// The age is counted in whole weeks or months and held to 0 to 3: an item seven months old falls
// in 3, and one dated after the run date in 0.
int aged_bucket(float item_date, const WriteBackSettings& settings) {
    const std::string date_text = date_text_from_number(item_date);
    const int age = settings.ageing_in_weeks
                        ? age_in_weeks(day_month_year(date_text), day_month_year(settings.run_date))
                        : age_in_months(date_text, settings.run_date);
    return std::clamp(age, 0, kOldestAgedBucket);
}

// Amounts are compared exactly, with no tolerance, so a difference of any size counts as a changed
// item.
bool same_item_as_listed(const LedgerTransaction& listed, const LedgerTransaction& now) {
    return listed.date == now.date && listed.type == now.type && listed.reference == now.reference &&
           listed.amount == now.amount && listed.paid_or_balance == now.paid_or_balance && listed.status == now.status;
}

// The allocation must have at least one line, since the first line's amount is what moves the
// unallocated cash.
std::vector<WrittenRemittance> write_back_allocation(LedgerBooks& books, const CashEntry& entry,
                                                     const Allocation& allocation, const WriteBackSettings& settings) {
    // REMINFO, the items and the account's record change together.
    Update update(books.files());
    const bool sales = settings.sales;
    std::vector<WrittenRemittance> remittance;
    if (!sales) {
        remittance = write_remittance(books.files(), settings.remittance_file, remittance_of(entry, allocation),
                                      settings.run_date);
    }

    // Each change is applied to the record as read again under its lock.
    std::array<double, 4> aged_change{};
    for (const AllocationLine& line : allocation.lines) {
        if (!line.changed()) continue;
        const double allocated = stored_amount(line.this_posting, sales);
        books.lock_transaction(line.record);
        const Record as_read = books.read_transaction_record(line.record);
        LedgerTransaction item = LedgerTransaction::decode(as_read);
        // This test comes before the item is altered; afterwards its paid amount and status would
        // differ from the listed ones by this posting itself.
        if (!same_item_as_listed(line.item, item)) {
            books.unlock_transaction(line.record);
            throw AllocationOutOfDate();   // the update is dropped unwritten
        }
        item.paid_or_balance = round_money(item.paid_or_balance + allocated);
        item.status = line.status;
        books.write_transaction(line.record, item, as_read);
        books.unlock_transaction(line.record);
        // Items of the same age add up in one bucket: 50.00 and 20.00 on two items of age 1 leave
        // 70.00 in bucket 1, in the ledger's stored sign.
        aged_change[static_cast<std::size_t>(aged_bucket(item.date, settings))] += allocated;
    }

    books.lock_balance(entry.account);
    const Record as_read = books.read_account_balance_record(entry.account);
    AccountBalance balance = AccountBalance::decode(as_read);
    for (int bucket = 0; bucket <= kOldestAgedBucket; ++bucket) {
        double& aged = balance.aged_amount(bucket);
        aged = round_money(aged - aged_change[static_cast<std::size_t>(bucket)]);
    }
    // Cash and discount both settle the account: 95.00 received with 5.00 discount takes 100.00
    // off the balance, however the money was allocated.
    const double settled = stored_amount(round_money(entry.amount + entry.discount), sales);
    balance.account_balance = round_money(balance.account_balance - settled);
    balance.unallocated_cash =
        round_money(balance.unallocated_cash - stored_amount(allocation.lines.front().this_posting, sales));
    books.write_account_balance(entry.account, balance, as_read);
    books.unlock_balance(entry.account);
    // Leaving the function before this point, by a throw from any step above, keeps the whole
    // allocation out of the files.
    update.commit();
    return remittance;
}

}  // namespace daybook
