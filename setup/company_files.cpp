// Creation of a company's files, one function per file, in creation order.
#include "setup/company_files.h"

#include <functional>
#include <span>

#include "core/text.h"
#include "platform/sequential_file.h"
#include "setup/common_area_fill.h"
#include "setup/default_accounts.h"
#include "setup/posting_tables.h"
#include "store/account_records.h"
#include "store/company_record.h"
#include "store/file_access.h"
#include "store/ledger_lock.h"
#include "store/nominal_records.h"
#include "store/status_file.h"
#include "store/stock_records.h"
#include "store/transaction_records.h"
#include "store/vat_record.h"

namespace daybook {

namespace {

constexpr int kFile = 1;   // each file is closed before the next is opened
// NOMINAL is given 250 account records, while the control record of NOMTRANS is created with 247.
// The two counts are separate on purpose of use: the first sizes a file, the second is only a
// value stored in a record.
constexpr int kFullNominalAccounts = 250;
constexpr int kFullNominalInUse = 247;
constexpr int kFullNominalPostings = 999;
constexpr int kSalesDaybookAccounts = 29;
constexpr int kPurchaseDaybookAccounts = 134;
// Counts the blank posting records, not the whole file: 199 postings fill records 2 to 200, after
// the control record.
constexpr int kDaybookPostings = 199;
constexpr float kSetUpVatRate = 0.15f;
constexpr int kSetUpStockItems = 50;
constexpr std::string_view kFirstStockItem = "STOCK ITEMS";

// Writes one company file per call, on the drive held in the company. Each method works out its
// records and hands them to with_file, which opens and closes the file, so no file state passes
// from one call to the next. Both constructor arguments are kept as references and must outlive
// the object.
class Creator {
public:
    Creator(const Drives& drives, const NewCompany& company) : drives_(drives), company_(company) {}

    // The texts are brought to their field widths before encoding. The post code does not fit one
    // field, so split_post_code divides it: the head goes into the details record and the tail
    // into the extra record, and both must be written for the code to be read back whole.
    void name_file() {
        CompanyDetails details;
        details.company_name = fixed_text(company_.name, CompanyDetails::kCompanyNameWidth);
        details.address_line_1 = fixed_text(company_.address_line_1, CompanyDetails::kAddressLineWidth);
        details.address_line_2 = fixed_text(company_.address_line_2, CompanyDetails::kAddressLineWidth);
        details.address_line_3 = fixed_text(company_.address_line_3, CompanyDetails::kAddressLineWidth);
        const PostCodeParts post_code = split_post_code(company_.post_code);
        details.post_code = post_code.head;
        details.telephone = fixed_text(company_.telephone, CompanyDetails::kTelephoneWidth);
        details.vat_number = fixed_text(company_.vat_number, CompanyDetails::kVatNumberWidth);
        with_file("NAME", kCompanyRecordLength, [&](FileAccess& f) {
            f.write(kFile, kCompanyDetailsRecord, details.encode());
            f.write(kFile, kCompanyExtraRecord, CompanyExtra::created(post_code.tail).encode());
        });
    }

    // Account number and record number are the same here: 120 accounts give records 1 to 120, all
    // free. With 0 accounts the loop in repeated writes nothing and the file is only created.
    void account_names(std::string_view file, int accounts) {
        repeated(file, kAccountRecordLength, 1, accounts, AccountName::free().encode());
    }
    void account_balances(std::string_view file, int accounts) {
        repeated(file, kAccountRecordLength, 1, accounts, AccountBalance::free().encode());
    }
    void account_extensions(std::string_view file, int accounts) {
        repeated(file, kAccountRecordLength, 1, accounts, AccountExtension::free().encode());
    }

    // The blank records follow the control record, one for each account: 120 accounts give blanks
    // in records 2 to 121. The same count is stored in the control record.
    void ledger_transactions(std::string_view file, int accounts) {
        with_file(file, kTransactionRecordLength, [&](FileAccess& f) {
            f.write(kFile, kLedgerControlRecord, LedgerControl::created(accounts).encode());
            write_blank_records(f, 2, accounts + 1);
        });
    }

    // Two passes, and their order matters. The first marks every record unused, the second writes
    // the named accounts over their own numbers; the other way round the names would be lost. Each
    // default account's number is used directly as its record number, so it has to lie between 1
    // and `accounts`.
    void nominal_accounts(std::string_view file, int accounts, std::span<const DefaultAccount> names) {
        with_file(file, kNominalAccountRecordLength, [&](FileAccess& f) {
            const Record free = NominalAccount::created(kUnusedName).encode();
            for (int n = 1; n <= accounts; ++n) f.write(kFile, n, free);
            for (const DefaultAccount& account : names)
                f.write(kFile, account.number, NominalAccount::created(account.name).encode());
        });
    }

    // `accounts` goes only into the control record; the length of the file comes from `postings`.
    // The daybook call with 199 postings writes blanks to records 2 to 200.
    void nominal_postings(std::string_view file, int accounts, int postings) {
        with_file(file, kNominalTransactionRecordLength, [&](FileAccess& f) {
            f.write(kFile, kNominalControlRecord, NominalControl::created(accounts).encode());
            write_blank_records(f, 2, postings + 1);
        });
    }

    void vat() {
        VatRecord record;
        record.rates.fill(kSetUpVatRate);
        with_file("VAT", kVatRecordLength, [&](FileAccess& f) { f.write(kFile, kVatRecord, record.encode()); });
    }

    // Unlike the record files, this one is written by write_units without FileAccess, so the drive
    // name has to be turned into a host path first.
    void units() {
        write_units(drives_.host_path(dos_name("UNITS")), created_units());
    }

    // The control, codes and sizes records come before the items. The codes and sizes are encoded
    // from one StockCategories object, so the two records describe the same set of categories.
    void stock() {
        with_file("STOCK", kStockRecordLength, [&](FileAccess& f) {
            const StockCategories categories = StockCategories::created();
            f.write(kFile, kStockControlRecord, StockControl::created().encode());
            f.write(kFile, kStockCodesRecord, categories.encode_codes());
            f.write(kFile, kStockSizesRecord, categories.encode_sizes());
            f.write(kFile, kFirstStockItemRecord, StockItem::created(kFirstStockItem));
            const Record unused = StockItem::created(kUnusedName);
            // Starts one past the named first item and stops before first + 50, so 49 unused items
            // follow it and the set-up total is 50.
            for (long n = kFirstStockItemRecord + 1; n < kFirstStockItemRecord + kSetUpStockItems; ++n)
                f.write(kFile, n, unused);
        });
    }

    void discount_table() {
        with_file("DISCTABL", kDiscountRecordLength,
                  [&](FileAccess& f) { f.write(kFile, kDiscountRecord, DiscountTable::created().encode()); });
    }

    // Record 1 is the header, so payment n lies in record n + 1: 40 payments fill records 2 to 41.
    void remittances(int payments) {
        with_file("REMINFO", kTransactionRecordLength, [&](FileAccess& f) {
            f.write(kFile, 1, RemittanceHeader::created().encode());
            const Record blank = RemittanceRecord::blank().encode();
            for (int n = 2; n <= payments + 1; ++n) f.write(kFile, n, blank);
        });
    }

    void purchase_invoice_numbers(int accounts) {
        // Parallel to PTRAN: its control record and its blank records.
        with_file("PTRAN2", kTransactionRecordLength, [&](FileAccess& f) { write_blank_records(f, 1, accounts + 1); });
    }

private:
    std::string dos_name(std::string_view file) const { return std::string(1, company_.drive) + ":" + std::string(file); }

    // A new FileAccess for each file lets every method use the same channel number. `write` is
    // called once, between create and close_all, and must not keep the reference it receives,
    // since the object ends with this call.
    void with_file(std::string_view file, std::size_t record_length, const std::function<void(FileAccess&)>& write) {
        FileAccess files(drives_);
        files.create(kFile, dos_name(file), record_length);
        write(files);
        files.close_all();
    }

    void repeated(std::string_view file, std::size_t length, int first, int last, const Record& record) {
        with_file(file, length, [&](FileAccess& f) {
            for (int n = first; n <= last; ++n) f.write(kFile, n, record);
        });
    }

    static void write_blank_records(FileAccess& f, int first, int last) {
        const Record blank(kTransactionRecordLength, ' ');
        for (int n = first; n <= last; ++n) f.write(kFile, n, blank);
    }

    const Drives& drives_;
    const NewCompany& company_;
};

}  // namespace

// Padding has to come first: it makes sure that index 31 exists even when the line passed in is
// short. Characters 1 and 32 are indexes 0 and 31, and the rest of the configuration is carried
// over unchanged.
std::string status_line_for_drive(const std::string& status_line, char drive) {
    std::string line = pad_status_line(status_line);
    line[0] = drive;
    line[31] = drive;
    return line;
}

// STATUS is written first, so it already names the new drive while the data files are being made.
// No step undoes an earlier one. The account counts are used as given, without a range check here.
void create_company_files(const Drives& drives, const std::string& status_line, const NewCompany& company) {
    write_installation_status(drives, status_line_for_drive(status_line, company.drive));
    Creator create(drives, company);
    create.name_file();
    create.account_names("CUSTNA", company.sales_accounts);
    create.account_balances("CUSTCTRL", company.sales_accounts);
    create.account_names("SUPPNA", company.purchase_accounts);
    create.account_balances("SUPPCTRL", company.purchase_accounts);
    create.ledger_transactions("STRAN", company.sales_accounts);
    create.ledger_transactions("PTRAN", company.purchase_accounts);
    create.vat();
    create.units();
    create.stock();
    create.discount_table();
    create.nominal_accounts("NOMINAL", kFullNominalAccounts, default_nominal_accounts());
    create.nominal_postings("NOMTRANS", kFullNominalInUse, kFullNominalPostings);
    // For the two daybooks the same constant sizes the summary file and fills the control record,
    // so these counts must be changed together.
    create.nominal_accounts("SDBSUMM", kSalesDaybookAccounts, default_sales_accounts());
    create.nominal_postings("SDBTRANS", kSalesDaybookAccounts, kDaybookPostings);
    create.nominal_accounts("PDBSUMM", kPurchaseDaybookAccounts, default_purchase_accounts());
    create.nominal_postings("PDBTRANS", kPurchaseDaybookAccounts, kDaybookPostings);
    create.remittances(company.purchase_accounts);
    // Takes the same count as PTRAN above, which keeps the two files equal in length: `accounts` +
    // 1 records each.
    create.purchase_invoice_numbers(company.purchase_accounts);
    create.account_extensions("CUSTEXT", company.sales_accounts);
    create.account_extensions("SUPPEXT", company.purchase_accounts);
    // Our own: where posting runs and period ends meet (store/ledger_lock.h).
    make_ledger_lock_file(drives, std::string(1, company.drive) + ":");
    // The installation's posting tables, where the programs read them.
    place_posting_tables(drives, company.drive);
}

}  // namespace daybook
