// Opening, reading and writing VAT, DISCTABL, NAME, UNITS and REMINFO.
#include "store/company_wide_files.h"

#include "store/update.h"

namespace daybook {

// Reads and writes the company's shared record files through the caller's FileAccess, turning raw
// records into typed values on the way in and back on the way out. Each file class opens its file
// in the constructor and closes it in the destructor, keeping only a reference, so the FileAccess
// must outlive the object. The functions for the company's details open and close the file within
// the one call. A change to the discount table runs read_for_change(), then save(), which gives
// back the lock.
std::string vat_file_name(const std::string& data_prefix) { return data_prefix + "VAT"; }
std::string discount_file_name(const std::string& data_prefix) { return data_prefix + "DISCTABL"; }
std::string company_file_name(const std::string& data_prefix) { return data_prefix + "NAME"; }

VatFile::VatFile(FileAccess& files, const std::string& dos_name, int file_number)
    : files_(files), number_(file_number) {
    files_.open(number_, dos_name, kVatRecordLength);
}
VatFile::~VatFile() { files_.close(number_); }

VatRecord VatFile::read() const { return VatRecord::decode(files_.read_existing(number_, kVatRecord)); }

DiscountTableFile::DiscountTableFile(FileAccess& files, const std::string& dos_name, int file_number)
    : files_(files), number_(file_number) {
    files_.open(number_, dos_name, kDiscountRecordLength);
}
DiscountTableFile::~DiscountTableFile() { files_.close(number_); }

DiscountTable DiscountTableFile::read() const { return DiscountTable::decode(files_.read(number_, kDiscountRecord)); }
DiscountTable DiscountTableFile::read_for_change() { return read_discount_table(files_, number_); }

// The unlock comes after the commit, so the record stays locked until the new table is in;
// unlocking earlier would let another terminal read the old table and later write it over this
// change.
void DiscountTableFile::save(const DiscountTable& table) {
    Update update(files_);
    files_.write(number_, kDiscountRecord, table.encode());
    update.commit();
    files_.unlock_record(number_, kDiscountRecord);
}

CompanyRecords read_company_records(FileAccess& files, const std::string& dos_name) {
    // The file number is fixed, so it must be free in this FileAccess when the call is made.
    files.open(kCompanyFileNumber, dos_name, kCompanyRecordLength);
    CompanyRecords records{CompanyDetails::decode(files.read(kCompanyFileNumber, kCompanyDetailsRecord)),
                           CompanyExtra::decode(files.read(kCompanyFileNumber, kCompanyExtraRecord))};
    files.close(kCompanyFileNumber);
    return records;
}

CompanyDetails read_stored_company_details(FileAccess& files, const std::string& dos_name) {
    files.open(kCompanyFileNumber, dos_name, kCompanyRecordLength);
    CompanyDetails details = CompanyDetails::decode(files.read_existing(kCompanyFileNumber, kCompanyDetailsRecord));
    files.close(kCompanyFileNumber);
    return details;
}

UnitNames read_units(const Drives& drives, const std::string& dos_name) { return read_units(drives.host_path(dos_name)); }

RemittanceFile::RemittanceFile(FileAccess& files, const std::string& dos_name, int file_number)
    : files_(files), number_(file_number) {
    files_.open(number_, dos_name, kTransactionRecordLength);
}
RemittanceFile::~RemittanceFile() { files_.close(number_); }

RemittanceHeader RemittanceFile::header() const {
    return RemittanceHeader::decode(files_.read(number_, kRemittanceHeaderRecord));
}
RemittanceRecord RemittanceFile::record(long n) const { return RemittanceRecord::decode(files_.read(number_, n)); }
// The bytes are copied undecoded, so whatever record n holds arrives unchanged; record n itself
// stays as it was until something is written over it.
void RemittanceFile::move_record(long n, long to) { files_.write(number_, to, files_.read(number_, n)); }
void RemittanceFile::write_header(const RemittanceHeader& header) {
    files_.write(number_, kRemittanceHeaderRecord, header.encode());
}

}  // namespace daybook
