// REMINFO records of a payment.
#include "posting/cash_book_remittance.h"

#include "core/number_text.h"
#include "platform/run_time_error.h"

namespace daybook {

namespace {
// Turns a purchase payment into numbered REMINFO records and writes them. remittance_of() collects
// the amounts of a finished allocation in stored signs. write_remittance() then locks the file,
// reads the count in the header record, puts the payment's records after it and saves the new
// count last.
constexpr long kLargestRemittanceRecord = 32767;
}  // namespace

RemittancePayment remittance_of(const CashEntry& entry, const Allocation& allocation) {
    constexpr bool kPurchase = false;
    RemittancePayment payment;
    payment.reference = entry.reference;
    payment.supplier = entry.account;
    payment.discount = stored_amount(entry.discount, kPurchase);
    for (const AllocationLine& line : allocation.lines) {
        if (!line.is_item() || line.this_posting == 0) continue;
        payment.details.push_back({line.record, stored_amount(line.this_posting, kPurchase)});
    }
    payment.unallocated = stored_amount(allocation.lines.front().this_posting, kPurchase);
    return payment;
}

std::vector<WrittenRemittance> write_remittance(FileAccess& files, int remittance_file,
                                                const RemittancePayment& payment, const std::string& run_date) {
    files.lock_file(remittance_file);
    RemittanceHeader header = RemittanceHeader::decode(files.read(remittance_file, kRemittanceHeaderRecord));
    long count = header.last_record_written;
    // Record numbers are integers: a payment that would not fit stops
    // before anything of it is written.
    const long needed = 1 + static_cast<long>(payment.details.size()) + (payment.unallocated != 0 ? 1 : 0);
    if (count < 1 || count + needed > kLargestRemittanceRecord) {
        files.unlock_file(remittance_file);
        throw RunTimeError(kOverflow, "REMINFO");
    }
    std::string reference = payment.reference;
    reference.resize(RemittanceRecord::kReference.width, ' ');

    std::vector<WrittenRemittance> written;
    const auto put = [&](char kind, int number, double amount) {
        ++count;
        // The record is read before it is changed, so fields not set here keep what the file
        // holds.
        RemittanceRecord record = RemittanceRecord::decode(files.read(remittance_file, count));
        record.record_kind = kind;
        record.number = number;
        record.amount = amount;
        record.reference = reference;
        files.write(remittance_file, count, record.encode());
        written.push_back({count, record});
    };
    put(kRemittancePayment, payment.supplier, payment.discount);
    for (const RemittanceDetail& detail : payment.details) put(kRemittanceDetail, static_cast<int>(detail.record), detail.amount);
    if (payment.unallocated != 0) put(kRemittanceUnallocated, 0, payment.unallocated);

    // The check above keeps count within 32767, so the cast loses nothing. The header follows the
    // records, so its count takes them in once they are written.
    header.last_record_written = static_cast<int>(count);
    header.run_date = run_date;
    header.run_date.resize(RemittanceHeader::kRunDate.width, ' ');
    files.write(remittance_file, kRemittanceHeaderRecord, header.encode());
    files.unlock_file(remittance_file);
    return written;
}

std::string remittance_debug_line(const WrittenRemittance& written) {
    return "Rec%-" + number_text_double(static_cast<double>(written.record_number)) + " Type - " +
           std::string(1, written.record.record_kind) + " Tran No%-" +
           number_text_double(written.record.number) + " Amount-" + number_text_double(written.record.amount);
}

}  // namespace daybook
