// The month-end's pass over the accounts and its one write of the books.
#include "period_end/month_end_books.h"

#include "platform/random_file.h"

namespace daybook {

MonthEndBooks::MonthEndBooks(FileAccess& files, const Drives& drives, const CommonArea& common,
                             const MonthEndChoice& choice)
    : files_(files),
      drives_(drives),
      books_(files, common, kMonthEndFiles),
      choice_(choice),
      delete_work_file_(common.config(34) == 'Y') {}

int MonthEndBooks::open() {
    books_.open_accounts();
    books_.open_transactions();
    ptran2_ = books_.ptran2_in_use();
    files_.lock_file(kMonthEndFiles.name);
    files_.lock_file(kMonthEndFiles.balance);
    files_.lock_file(kMonthEndFiles.transactions);
    if (ptran2_) files_.lock_file(kMonthEndFiles.ptran2);
    header_ = books_.peek_header();
    if (choice_.open_item) {
        // A work file left by an earlier run is started afresh: the new
        // transaction file is exactly what this run writes into it.
        for (auto [number, name] : {std::pair{kTransactionWorkFile, kTransactionWorkName},
                                    std::pair{kPtran2WorkFile, kPtran2WorkName}}) {
            if (number == kPtran2WorkFile && !ptran2_) continue;
            const std::string dos_name = books_.ledger_file(name);
            if (host_file_exists(drives_.host_path(dos_name))) delete_host_file(drives_.host_path(dos_name));
            files_.create(number, dos_name, kTransactionRecordLength);
        }
        if (ptran2_) ptran2_first_ = files_.read(kMonthEndFiles.ptran2, kLedgerControlRecord);
    }
    return header_.highest_account;
}

std::vector<ChainItem> MonthEndBooks::chain_of(int first_transaction) const {
    std::vector<ChainItem> chain;
    books_.for_each_transaction(first_transaction, [&](long record, const LedgerTransaction& item) {
        chain.push_back({record, item});
    });
    return chain;
}

void MonthEndBooks::process_account(int account) {
    const Record as_read = books_.read_account_balance_record(account);
    const AccountBalance before = AccountBalance::decode(as_read);
    if (before.first_transaction <= 0 && is_free(books_, account)) return;
    AccountBalance after = aged_forward(before, choice_);
    if (choice_.open_item && before.first_transaction != 0) {
        const AccountCarry carry = carry_forward(account, chain_of(before.first_transaction), last_written_);
        write_kept(carry);
        take_carry(after, carry);
    }
    balances_.emplace_back(account, after.encode_over(as_read));
}

void MonthEndBooks::write_kept(const AccountCarry& carry) {
    for (const KeptItem& kept : carry.kept) {
        files_.write(kTransactionWorkFile, kept.new_record, kept.item.encode());
        if (ptran2_) {
            // The source and invoice number go with the item; the spare
            // bytes are written blank.
            const Record reference = files_.read(kMonthEndFiles.ptran2, kept.old_record);
            Record moved(kTransactionRecordLength, ' ');
            moved.replace(0, Ptran2Record::kSpare.offset, reference, 0, Ptran2Record::kSpare.offset);
            files_.write(kPtran2WorkFile, kept.new_record, moved);
        }
    }
}

void MonthEndBooks::write_work_header() {
    LedgerControl work_header = header_;
    work_header.last_record_used = static_cast<int>(last_written_);
    files_.write(kTransactionWorkFile, kLedgerControlRecord, work_header.encode());
    if (ptran2_) files_.write(kPtran2WorkFile, kLedgerControlRecord, ptran2_first_);
}

void MonthEndBooks::commit() {
    if (choice_.open_item) write_work_header();
    for (const auto& [account, record] : balances_) files_.write(kMonthEndFiles.balance, account, record);
    if (choice_.open_item) {
        for (long r = 1; r <= last_written_; ++r) {
            files_.write(kMonthEndFiles.transactions, r, files_.read(kTransactionWorkFile, r));
            if (ptran2_) files_.write(kMonthEndFiles.ptran2, r, files_.read(kPtran2WorkFile, r));
        }
    } else {
        LedgerControl emptied = header_;
        emptied.last_record_used = 1;
        files_.write(kMonthEndFiles.transactions, kLedgerControlRecord, emptied.encode());
    }
    if (ptran2_) files_.unlock_file(kMonthEndFiles.ptran2);
    files_.unlock_file(kMonthEndFiles.transactions);
    files_.unlock_file(kMonthEndFiles.balance);
    files_.unlock_file(kMonthEndFiles.name);
    files_.close_all();
    if (choice_.open_item && delete_work_file_) {
        delete_host_file(drives_.host_path(books_.ledger_file(kTransactionWorkName)));
    }
}

}  // namespace daybook
