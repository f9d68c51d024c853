// The nominal files, with one owner for every program that opens them (the
// posting programs' books, the nominal reports, validation, the zeroises,
// the exports): the account file named in the common area (record n is
// nominal account n, 1 to nominal_account_count), the transaction file with
// each account's chain of postings, and the posting table's groups and
// sub-groups. Each program opens them under the file numbers its lock
// requests name them by (1 and 2 unless it says).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/common_area.h"
#include "platform/drives.h"
#include "store/file_access.h"
#include "store/nominal_posting.h"
#include "store/nominal_records.h"
#include "store/posting_table.h"

namespace daybook {

// The postings of one account in chain order, up to the first bad link.
struct PostingWalk {
    std::vector<ChainedPosting> postings;
    long damaged_at = 0;   // the record the damage is named by; 0 when the chain is whole
    bool damaged() const { return damaged_at != 0; }
};

// The group of an account: the category of its code's first character and,
// for a longer code, the category of the whole code.
struct AccountGroup {
    std::string group;
    std::optional<std::string> sub_group;
};

class NominalBooks {
public:
    static constexpr int kAccountFile = 1;
    static constexpr int kTransactionFile = 2;

    NominalBooks(FileAccess& files, const CommonArea& common,
                 NominalFiles numbers = {kAccountFile, kTransactionFile});

    void open_accounts();
    void open_postings();
    void close_accounts() { files_.close(numbers_.account_file); }
    void close_postings() { files_.close(numbers_.transaction_file); }
    void load_posting_table(const Drives& drives);
    const PostingTable& posting_table() const { return table_; }
    void close_all() { files_.close_all(); }
    // The whole account file ("LF" / "UF"), and the whole transaction file.
    void lock_accounts() { files_.lock_file(numbers_.account_file); }
    void unlock_accounts() { files_.unlock_file(numbers_.account_file); }
    void lock_postings() { files_.lock_file(numbers_.transaction_file); }
    void unlock_postings() { files_.unlock_file(numbers_.transaction_file); }
    // Both files read whole now, for a program that only reads them.
    void read_whole() {
        files_.read_whole(numbers_.account_file);
        files_.read_whole(numbers_.transaction_file);
    }

    NominalFiles numbers() const { return numbers_; }
    const std::string& transaction_file_name() const { return transaction_file_name_; }

    int account_count() const { return account_count_; }
    // After `account`, account 1 again after the last (the first time, 1).
    int account_after(int account) const { return account >= account_count_ || account < 1 ? 1 : account + 1; }

    NominalAccount read_account(int account) const;
    long account_records() const { return files_.record_count(numbers_.account_file); }
    NominalControl read_control() const;
    // Every link of the account's chain (store/nominal_posting.h).
    std::vector<ChainedPosting> chain_of(const NominalAccount& account) const;
    PostingWalk postings_of(const NominalAccount& account) const;
    AccountGroup group_of(int account) const;

    FileAccess& files() { return files_; }

private:
    FileAccess& files_;
    NominalFiles numbers_;
    std::string nominal_path_;
    std::string account_file_name_;
    std::string transaction_file_name_;
    std::string posting_table_file_name_;
    int account_count_ = 0;
    PostingTable table_;
};

}  // namespace daybook
