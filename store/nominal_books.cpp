// Opening the nominal files and walking an account's postings.
#include "store/nominal_books.h"

#include "store/transaction_chain.h"

namespace daybook {

// Gives programs one way to open, lock and read the nominal accounts, their postings and their
// groups. Paths, file names and the account count are copied from the common area here, so later
// changes to it are not seen, while the file access is only referenced and must outlive this
// object. Each file must be opened before it is read, and the posting table loaded before groups
// are looked up.
NominalBooks::NominalBooks(FileAccess& files, const CommonArea& common, NominalFiles numbers)
    : files_(files),
      numbers_(numbers),
      nominal_path_(common.nominal_path),
      account_file_name_(common.nominal_file_name),
      transaction_file_name_(common.nominal_trans_file_name),
      posting_table_file_name_(common.posting_table_file_name),
      account_count_(common.nominal_account_count) {}

void NominalBooks::open_accounts() {
    files_.open(numbers_.account_file, nominal_path_ + account_file_name_, kNominalAccountRecordLength);
}

void NominalBooks::open_postings() {
    files_.open(numbers_.transaction_file, nominal_path_ + transaction_file_name_, kNominalTransactionRecordLength);
}

void NominalBooks::load_posting_table(const Drives& drives) {
    table_ = PostingTable::load(drives.host_path(nominal_path_ + posting_table_file_name_), account_count_);
}

NominalAccount NominalBooks::read_account(int account) const {
    return NominalAccount::decode(files_.read(numbers_.account_file, account));
}

NominalControl NominalBooks::read_control() const {
    return NominalControl::decode(files_.read(numbers_.transaction_file, kNominalControlRecord));
}

std::vector<ChainedPosting> NominalBooks::chain_of(const NominalAccount& account) const {
    // Damage anywhere in the chain throws, and the postings read up to then are lost; postings_of
    // keeps them.
    return nominal_chain(files_, numbers_.transaction_file, account, transaction_file_name_);
}

PostingWalk NominalBooks::postings_of(const NominalAccount& account) const {
    PostingWalk walk;
    try {
        // Postings are collected one by one as they are visited, so those before a bad link are
        // still in `walk` after the throw.
        for_each_nominal_posting(files_, numbers_.transaction_file, account, transaction_file_name_,
                                 [&walk](const ChainedPosting& posting) { walk.postings.push_back(posting); });
    } catch (const RunTimeError& error) {
        // Only chain damage becomes part of the result; other run-time errors go on to the caller.
        if (!is_chain_damage(error)) throw;
        // The last good posting's number is passed, or 0 when the very first link was bad.
        walk.damaged_at =
            damaged_record(walk.postings.empty() ? 0 : walk.postings.back().record_number, account.first_transaction);
    }
    return walk;
}

AccountGroup NominalBooks::group_of(int account) const {
    const std::string code = table_.account_code(account);
    AccountGroup group;
    // Code "B12" takes its group from "B" and its sub-group from "B12"; code "B" leaves sub_group
    // unset.
    group.group = table_.find_category(code.substr(0, 1)).description;
    if (code.size() > 1) group.sub_group = table_.find_category(code).description;
    return group;
}

}  // namespace daybook
