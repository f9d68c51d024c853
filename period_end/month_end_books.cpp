// The month-end's pass over the accounts and its one write of the books.
#include "period_end/month_end_books.h"

#include <filesystem>

#include "platform/host_file.h"
#include "platform/random_file.h"
#include "store/update.h"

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
        start_work_file(kTransactionWorkFile, kTransactionWorkName);
        if (ptran2_) start_work_file(kPtran2WorkFile, kPtran2WorkName);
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
    if (choice_.open_item) {
        write_work_header();
        // The work files' names must outlast a power cut once the journal
        // that copies them is on the disk.
        sync_folder(folder_of_path(work_path(kTransactionWorkName)));
    }
    {
        // One update: every balance record, and the transaction file and
        // PTRAN2 replaced (open item) or emptied (balance forward). A stop
        // anywhere before the commit's journal is complete leaves the books
        // as they were; after it, the next program to open them finishes it.
        Update update(files_);
        for (const auto& [account, record] : balances_) files_.write(kMonthEndFiles.balance, account, record);
        if (choice_.open_item) {
            files_.replace_from(kMonthEndFiles.transactions, books_.ledger_file(kTransactionWorkName));
            if (ptran2_) files_.replace_from(kMonthEndFiles.ptran2, books_.ledger_file(kPtran2WorkName));
        } else {
            // Every item goes, and nothing is left past record 1 for the next
            // posting to find in the way.
            LedgerControl emptied = header_;
            emptied.last_record_used = 1;
            files_.write(kMonthEndFiles.transactions, kLedgerControlRecord, emptied.encode());
            files_.set_record_count(kMonthEndFiles.transactions, 1);
            if (ptran2_) files_.set_record_count(kMonthEndFiles.ptran2, 1);
        }
        update.commit();
    }
    if (ptran2_) files_.unlock_file(kMonthEndFiles.ptran2);
    files_.unlock_file(kMonthEndFiles.transactions);
    files_.unlock_file(kMonthEndFiles.balance);
    files_.unlock_file(kMonthEndFiles.name);
    files_.close_all();
    if (choice_.open_item) settle_work_files();
}

std::string MonthEndBooks::work_path(std::string_view name) const {
    return drives_.host_path(books_.ledger_file(name));
}

void MonthEndBooks::start_work_file(int number, std::string_view name) {
    remove_work_file(name);
    files_.create(number, books_.ledger_file(name), kTransactionRecordLength);
}

void MonthEndBooks::remove_work_file(std::string_view name) {
    const std::string path = work_path(name);
    if (!host_file_exists(path)) return;
    // A removal passes the store's fault hook as a truncation to nothing
    // would, so that a test can stop the run just before it.
    check_file_fault(FileOperation::kSetSize, path);
    delete_host_file(path);
}

// After the commit, which used the work files up: with configuration
// character 34 "Y" that is the end of them; otherwise they are left on the
// data drive holding the new files, as the month-end has always left them.
// Nothing reads them, so a stop here loses nothing.
void MonthEndBooks::settle_work_files() {
    const std::pair<std::string_view, std::string> work[] = {
        {kTransactionWorkName, books_.transaction_file_name()}, {kPtran2WorkName, books_.ledger_file("PTRAN2")}};
    for (const auto& [name, data_file] : work) {
        if (name == kPtran2WorkName && !ptran2_) continue;
        if (delete_work_file_) {
            remove_work_file(name);   // gone already unless a stop kept it
        } else {
            // A copy that fails leaves the books as complete as they are.
            std::error_code ignored;
            std::filesystem::copy_file(drives_.host_path(data_file), work_path(name),
                                       std::filesystem::copy_options::overwrite_existing, ignored);
        }
    }
}

}  // namespace daybook
