// The account files of the ledger in the common area, by the file numbers
// the account programs use, and the reads and writes of one account's name,
// balance and extension records. Used by create, amend, display and delete
// and by the account list.
#pragma once
#include <string>

#include "framework/common_area.h"
#include "store/account_records.h"
#include "store/file_access.h"

namespace daybook {

inline constexpr int kNameFile = 1;          // CUSTNA / SUPPNA
inline constexpr int kTransactionFile = 2;   // STRAN / PTRAN, record 1 only
inline constexpr int kDiscountFile = 3;      // DISCTABL
inline constexpr int kBalanceFile = 4;       // CUSTCTRL / SUPPCTRL
inline constexpr int kExtensionFile = 5;     // CUSTEXT / SUPPEXT

// File names with the ledger's path prefix.
std::string name_file_name(const CommonArea& common);
std::string balance_file_name(const CommonArea& common);
std::string extension_file_name(const CommonArea& common);
std::string transaction_file_name(const CommonArea& common);
std::string discount_file_name(const CommonArea& common);

// Opens the name and balance files, and the extension file when
// configuration character 30 is "Y".
void open_account_files(FileAccess& files, const CommonArea& common);

// One account's records as read. The balance record's bytes are kept so
// that a rewrite leaves every number nobody changed exactly as it was.
struct AccountRecords {
    AccountName name;
    AccountBalance balance;
    Record balance_as_read;
    AccountExtension extension;   // the free record when extension files are off
};

AccountName read_account_name(const FileAccess& files, int account);
// Name, balance and (when the extension file is open) extension records.
AccountRecords read_account(const FileAccess& files, int account);

void write_account_name(FileAccess& files, int account, const AccountName& name);
// A whole new balance record (created or returned to the free state).
void write_account_balance(FileAccess& files, int account, const AccountBalance& balance);
// Over the record as read, keeping unchanged numbers' bytes.
void write_account_balance(FileAccess& files, int account, const AccountBalance& balance,
                           const Record& as_read);
void write_account_extension(FileAccess& files, int account, const AccountExtension& extension);

}  // namespace daybook
