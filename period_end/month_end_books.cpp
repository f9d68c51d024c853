// The month-end's pass over the accounts and its one write of the books.
#include "period_end/month_end_books.h"


#include "platform/host_file.h"
#include "platform/plain_files.h"
#include "platform/random_file.h"
#include "store/ledger_check.h"
#include "store/update.h"

namespace daybook {

MonthEndBooks::MonthEndBooks(FileAccess& files, const Drives& drives, const CommonArea& common,
                             const MonthEndChoice& choice)
    : files_(files),
      drives_(drives),
      books_(files, common, kMonthEndFiles),
      choice_(choice),
      common_(common),
      delete_work_file_(common.config(34) == 'Y') {}

std::optional<MonthEndRefusal> MonthEndBooks::open() {
    books_.open_accounts();
    books_.open_transactions();
    ptran2_ = books_.ptran2_in_use();
    files_.lock_file(kMonthEndFiles.name);
    files_.lock_file(kMonthEndFiles.balance);
    files_.lock_file(kMonthEndFiles.transactions);
    if (ptran2_) files_.lock_file(kMonthEndFiles.ptran2);
    if (std::optional<MonthEndRefusal> refusal = advices_not_printed()) return refusal;
    if (std::optional<MonthEndRefusal> refusal = damage_found()) return refusal;
    header_ = books_.peek_header();
    work_balances_ = files_.whole_as_read(kMonthEndFiles.balance);
    start_work_file(kBalanceWorkFile, balance_work_name(), kAccountRecordLength);
    if (choice_.open_item) {
        // A work file left by an earlier run is started afresh: the new
        // transaction file is exactly what this run writes into it.
        start_work_file(kTransactionWorkFile, kTransactionWorkName, kTransactionRecordLength);
        if (ptran2_) start_work_file(kPtran2WorkFile, kPtran2WorkName, kTransactionRecordLength);
        if (ptran2_) ptran2_first_ = files_.read(kMonthEndFiles.ptran2, kLedgerControlRecord);
        work_transactions_.assign(kTransactionRecordLength, '\0');   // record 1, the header, written last
        work_ptran2_.assign(kTransactionRecordLength, '\0');
        // No more than the items there are now are kept.
        const std::size_t most = files_.whole_as_read(kMonthEndFiles.transactions).size();
        work_transactions_.reserve(most);
        if (ptran2_) work_ptran2_.reserve(most);
    }
    return std::nullopt;
}

// Every item goes (balance forward) or is renumbered (open item), so the
// items REMINFO names for the remittance advices would no longer be there,
// or would be other items: the advices are printed first. (Renumbering
// REMINFO with the items cannot help: an item its payment settled is the
// very one the month-end drops.)
std::optional<MonthEndRefusal> MonthEndBooks::advices_not_printed() {
    if (books_.sales()) return std::nullopt;
    remittances_.emplace(files_, books_.ledger_file("REMINFO"), kRemittanceFile);
    remittances_->lock();
    const RemittanceHeader header = remittances_->header();
    MonthEndRefusal refusal{MonthEndRefusal::Kind::kAdvicesNotPrinted, {}, 0};
    for (long r = kRemittanceHeaderRecord + 1; r <= header.last_record_written; ++r) {
        if (remittances_->record(r).record_kind == kRemittancePayment) ++refusal.payments;
    }
    if (header.last_record_written <= kRemittanceHeaderRecord) return std::nullopt;
    return refusal;
}

// The ledger's files read whole, and checked as daybook-check checks them:
// the month-end rewrites every balance record and the transaction file, so
// a counter out of range or a broken chain would lose or scramble items.
std::optional<MonthEndRefusal> MonthEndBooks::damage_found() {
    books_.read_whole_files();
    std::vector<CheckProblem> problems;
    const CheckedFile names = checked_file_in_place(common_.account_file_name, kAccountRecordLength,
                                                    files_.whole_as_read(kMonthEndFiles.name), problems,
                                                    kAccountFileFewest);
    const CheckedFile balances = checked_file_in_place(common_.control_file_name, kAccountRecordLength,
                                                       files_.whole_as_read(kMonthEndFiles.balance), problems,
                                                       kAccountFileFewest);
    const CheckedFile transactions = checked_file_in_place(
        common_.transaction_file_name, kTransactionRecordLength, files_.whole_as_read(kMonthEndFiles.transactions), problems);
    check_ledger_structure(names, balances, transactions, problems,
                           {.free_accounts_may_have_items = true, .problems_only = true});
    if (problems.empty()) return std::nullopt;
    MonthEndRefusal refusal{MonthEndRefusal::Kind::kDamagedBooks, {}, 0};
    for (const CheckProblem& problem : problems) refusal.problems.push_back(problem.line());
    return refusal;
}

void MonthEndBooks::let_go() {
    if (remittances_) remittances_->unlock();
    if (ptran2_) files_.unlock_file(kMonthEndFiles.ptran2);
    files_.unlock_file(kMonthEndFiles.transactions);
    files_.unlock_file(kMonthEndFiles.balance);
    files_.unlock_file(kMonthEndFiles.name);
    files_.close_all();
    remittances_.reset();
}

void MonthEndBooks::process_account(int account) {
    const Record as_read = books_.read_account_balance_record(account);
    const AccountBalance before = AccountBalance::decode(as_read);
    if (before.first_transaction <= 0 && is_free(books_, account)) return;
    AccountBalance after = aged_forward(before, choice_);
    if (choice_.open_item && before.first_transaction != 0) {
        ChainCarry carry(account, last_written_);
        books_.for_each_transaction(before.first_transaction, [&](long record, const LedgerTransaction& item) {
            if (const KeptItem* kept = carry.add(record, item)) keep(*kept);
        });
        if (const KeptItem* kept = carry.finish()) keep(*kept);
        take_carry(after, carry);
    }
    work_balances_.replace(static_cast<std::size_t>(account - 1) * kAccountRecordLength, kAccountRecordLength,
                           after.encode_over(as_read));
}

void MonthEndBooks::keep(const KeptItem& kept) {
    // Encoded afresh, as encode() does, over a record of NULs of the pass's
    // own instead of a new one.
    item_record_.assign(kTransactionRecordLength, '\0');
    item_record_ = kept.item.encode_over(std::move(item_record_));
    work_transactions_ += item_record_;
    if (ptran2_) {
        // The source and invoice number go with the item; the spare bytes
        // are written blank.
        const Record reference = files_.read(kMonthEndFiles.ptran2, kept.old_record);
        Record moved(kTransactionRecordLength, ' ');
        moved.replace(0, Ptran2Record::kSpare.offset, reference, 0, Ptran2Record::kSpare.offset);
        work_ptran2_ += moved;
    }
}

// The work files written whole, the header last: record 1 of TRAN.WRK is
// the transaction header with its last record used set to W.
void MonthEndBooks::write_work_files() {
    files_.write_records(kBalanceWorkFile, 1, work_balances_);
    if (!choice_.open_item) return;
    LedgerControl work_header = header_;
    work_header.last_record_used = static_cast<int>(last_written_);
    work_transactions_.replace(0, kTransactionRecordLength, work_header.encode());
    files_.write_records(kTransactionWorkFile, 1, work_transactions_);
    if (ptran2_) {
        work_ptran2_.replace(0, kTransactionRecordLength, ptran2_first_);
        files_.write_records(kPtran2WorkFile, 1, work_ptran2_);
    }
}

void MonthEndBooks::commit() {
    // The work files (and their names) are synced by the commit, before the
    // journal that copies them is written.
    write_work_files();
    books_.read_in_place();   // the files are about to change
    {
        // One update: every balance record, and the transaction file and
        // PTRAN2 replaced (open item) or emptied (balance forward). A stop
        // anywhere before the commit's journal is complete leaves the books
        // as they were; after it, the next program to open them finishes it.
        Update update(files_);
        files_.replace_from(kMonthEndFiles.balance, books_.ledger_file(balance_work_name()));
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
    let_go();
    if (choice_.open_item) settle_work_files();
}

std::string MonthEndBooks::work_path(std::string_view name) const {
    return drives_.host_path(books_.ledger_file(name));
}

std::string MonthEndBooks::balance_work_name() const { return common_.control_file_name + ".WRK"; }

void MonthEndBooks::start_work_file(int number, std::string_view name, std::size_t record_length) {
    remove_work_file(name);
    files_.create_work_file(number, books_.ledger_file(name), record_length);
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
            copy_host_file_over(drives_.host_path(data_file), work_path(name));
        }
    }
}

}  // namespace daybook
