// Opening the account files and moving one account's records in and out.
#include "accounts/account_files.h"

#include "accounts/ledger_words.h"

namespace daybook {

// Builds the paths of the ledger's files and moves single records between them and their decoded
// forms. The account number is the record number in the name, balance and extension files alike,
// so one number finds all three parts. The path and file name are joined as they are, so
// ledger_path has to end with any separator it needs.
std::string name_file_name(const CommonArea& common) { return common.ledger_path + common.account_file_name; }
// The balances are kept in the file that the common area calls the control file.
std::string balance_file_name(const CommonArea& common) { return common.ledger_path + common.control_file_name; }
std::string extension_file_name(const CommonArea& common) {
    return common.ledger_path + (common.sales() ? "CUSTEXT" : "SUPPEXT");
}
std::string transaction_file_name(const CommonArea& common) {
    return common.ledger_path + common.transaction_file_name;
}
std::string discount_file_name(const CommonArea& common) { return common.ledger_path + "DISCTABL"; }

void open_account_files(FileAccess& files, const CommonArea& common) {
    files.open(kNameFile, name_file_name(common), kAccountRecordLength);
    files.open(kBalanceFile, balance_file_name(common), kAccountRecordLength);
    // Whether this file was opened is what read_account later tests.
    if (extension_files_in_use(common)) files.open(kExtensionFile, extension_file_name(common), kAccountRecordLength);
}

AccountName read_account_name(const FileAccess& files, int account) {
    return AccountName::decode(files.read(kNameFile, account));
}

AccountRecords read_account(const FileAccess& files, int account) {
    AccountRecords records;
    records.name = read_account_name(files, account);
    // The raw record is kept beside the decoded one, so a later write can be encoded over it.
    records.balance_as_read = files.read(kBalanceFile, account);
    records.balance = AccountBalance::decode(records.balance_as_read);
    // Without extension files the caller still gets a filled-in extension, in its free state, and
    // need not test for one.
    records.extension = files.is_open(kExtensionFile) ? AccountExtension::decode(files.read(kExtensionFile, account))
                                                      : AccountExtension::free();
    return records;
}

void write_account_name(FileAccess& files, int account, const AccountName& name) {
    files.write(kNameFile, account, name.encode());
}

// Encodes from the balance alone, with no earlier record as a base.
void write_account_balance(FileAccess& files, int account, const AccountBalance& balance) {
    files.write(kBalanceFile, account, balance.encode());
}

// Encodes over the record as read, which the caller must supply for the same account.
void write_account_balance(FileAccess& files, int account, const AccountBalance& balance, const Record& as_read) {
    files.write(kBalanceFile, account, balance.encode_over(as_read));
}

// There is no test for an open file here: call it only when extension files are in use.
void write_account_extension(FileAccess& files, int account, const AccountExtension& extension) {
    files.write(kExtensionFile, account, extension.encode());
}

}  // namespace daybook
