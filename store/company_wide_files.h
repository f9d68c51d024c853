// The company's files that belong to no one ledger's set, each with one
// owner here: VAT (the six rates and the VAT totals, one record for both
// ledgers), DISCTABL (the discount table), NAME (the company's name and
// address), UNITS (the stock units) and the purchase ledger's REMINFO (the
// payments the remittance advices print). Every program that opens one
// opens it here, through its own FileAccess: the owner opens the file as it
// is made and closes it as it goes, under a file number of its own, or under
// the number the program's lock requests name the file by, and reads and
// writes its records typed.
#pragma once
#include <array>
#include <string>

#include "store/company_record.h"
#include "store/file_access.h"
#include "store/stock_records.h"
#include "store/transaction_records.h"
#include "store/vat_record.h"

namespace daybook {

// File numbers no program gives a file of its own: above the 90s that the
// posting runs keep for their run files and entries files, so that an owner
// opened while a stopped run is being completed never meets one of them.
inline constexpr int kVatFileNumber = 191;
inline constexpr int kDiscountFileNumber = 192;
inline constexpr int kCompanyFileNumber = 193;
inline constexpr int kRemittanceFileNumber = 194;

// The files' DOS names under the data prefix ("C:") every data file has.
std::string vat_file_name(const std::string& data_prefix);
std::string discount_file_name(const std::string& data_prefix);
std::string company_file_name(const std::string& data_prefix);

// VAT, record 1.
class VatFile {
public:
    VatFile(FileAccess& files, const std::string& dos_name, int file_number = kVatFileNumber);
    ~VatFile();
    VatFile(const VatFile&) = delete;
    VatFile& operator=(const VatFile&) = delete;

    // The record as it stands, without a lock; a file shorter than its
    // record is RunTimeError(kCorruptChain, "VAT record 1").
    VatRecord read() const;
    std::array<float, kVatCodes> rates() const { return read().rates; }
    // Record 1 locked and read, for a change that write() ends.
    VatRecord read_for_change() { return read_vat(files_, number_); }
    // The figures packed over record 1 as it stands, written and unlocked:
    // one update, or part of the caller's.
    void write(const VatRecord& vat) { write_vat(files_, number_, vat); }
    // The whole file when no other terminal holds any of it (false when one
    // does), and let go.
    bool try_hold_whole() { return files_.try_lock_file(number_); }
    void let_go_whole() { files_.unlock_file(number_); }

private:
    FileAccess& files_;
    int number_;
};

// DISCTABL, record 1.
class DiscountTableFile {
public:
    DiscountTableFile(FileAccess& files, const std::string& dos_name, int file_number = kDiscountFileNumber);
    ~DiscountTableFile();
    DiscountTableFile(const DiscountTableFile&) = delete;
    DiscountTableFile& operator=(const DiscountTableFile&) = delete;

    // The table as read without a lock (a short file reads as blanks).
    DiscountTable read() const;
    // Record 1 locked and read, held until save().
    DiscountTable read_for_change();
    // The table (with the checksum of what is written) as one update, then
    // record 1 unlocked.
    void save(const DiscountTable& table);

private:
    FileAccess& files_;
    int number_;
};

// NAME: the company's details (record 1) and the extra record (2).
struct CompanyRecords {
    CompanyDetails details;
    CompanyExtra extra;
};
// Both records as read (a short file reads as blanks), the file closed again.
CompanyRecords read_company_records(FileAccess& files, const std::string& dos_name);
// Record 1 only, which must be wholly in the file (RunTimeError(kCorruptChain)
// when it is not): for a name that labels what is kept of the company.
CompanyDetails read_stored_company_details(FileAccess& files, const std::string& dos_name);

// UNITS, a text file of 30 lines: read whole, and replaced whole as one
// update (store/stock_records.h, replace_units).
UnitNames read_units(const Drives& drives, const std::string& dos_name);

// REMINFO of the purchase ledger: record 1 the header, records 2 on the
// payments, in the transaction file's 32-byte records.
class RemittanceFile {
public:
    RemittanceFile(FileAccess& files, const std::string& dos_name, int file_number = kRemittanceFileNumber);
    ~RemittanceFile();
    RemittanceFile(const RemittanceFile&) = delete;
    RemittanceFile& operator=(const RemittanceFile&) = delete;

    int file_number() const { return number_; }
    // The whole file ("LF" / "UF").
    void lock() { files_.lock_file(number_); }
    void unlock() { files_.unlock_file(number_); }
    RemittanceHeader header() const;
    RemittanceRecord record(long n) const;
    // Record n moved to record `to` as it stands (inside an update).
    void move_record(long n, long to);
    void write_header(const RemittanceHeader& header);

private:
    FileAccess& files_;
    int number_;
};

}  // namespace daybook
