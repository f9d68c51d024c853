// LDG46LU: reading REMINFO, the suppliers and their invoices, and printing.
#include "menus/remittance_advices.h"

#include <set>

#include "core/dates.h"
#include "menus/remittance_advice_layout.h"
#include "store/company_wide_files.h"
#include "store/ledger_books.h"
#include "store/update.h"
#include "ui/chain_names.h"
#include "ui/console.h"
#include "ui/program_entry.h"

namespace daybook {

namespace {

constexpr LedgerFileNumbers kRemittanceProgramFiles{.name = 1, .balance = 2, .transactions = 3, .ptran2 = 4};
// REMINFO shares one FileAccess with the ledger files, so its number must stay apart from 1 to 4
// above.
constexpr int kRemittanceFile = 5;

// Turns one group from stored signs to the supplier's view, so every amount is negated here and
// the layout code needs no sign changes. Details hold only a transaction number and the amount
// paid as used here; the date and reference are looked up in the ledger, which must already be
// open.
RemittanceAdvice advice_of(const RemittanceGroup& group, const LedgerBooks& ledger, const CommonArea& common) {
    RemittanceAdvice advice;
    advice.company_name = common.company_name;
    advice.date = common.run_date;
    advice.supplier_number = group.supplier;
    // A supplier number below 1 has no account to read, and the advice then goes out with an empty
    // name and address.
    if (group.supplier >= 1) advice.supplier = ledger.read_account_name(group.supplier);
    advice.reference = group.reference;
    advice.invoice_numbers = ledger.ptran2_in_use();
    for (const RemittanceRecord& detail : group.details) {
        const LedgerTransaction item = ledger.read_transaction(detail.number);
        AdviceItem line;
        line.date_text = date_text_from_number(item.date);
        line.reference = item.reference;
        // The second transaction file is read only when it is in use; otherwise the number stays
        // empty and the layout leaves out the column's heading.
        if (advice.invoice_numbers) line.invoice_number = ledger.read_ptran2(detail.number).invoice_number_text();
        line.paid = -detail.amount;
        advice.items.push_back(line);
    }
    advice.discount = -group.discount;
    advice.on_account = -group.unallocated;
    return advice;
}

// Records 2 to the count, read under the whole-file lock, so that a payment
// another terminal is writing is read whole or not at all. Returns the
// count read.
long read_payments(RemittanceFile& file, std::vector<RemittanceRecord>& records) {
    file.lock();
    const RemittanceHeader header = file.header();
    for (long r = 2; r <= header.last_record_written; ++r) records.push_back(file.record(r));
    file.unlock();
    return header.last_record_written;
}

// The records up to `printed` leave the file once their advices are
// printed: the count goes back to 1, and any payment another terminal has
// written after them since moves down to record 2 on, for the next advices.
void remove_printed(FileAccess& files, RemittanceFile& file, long printed) {
    file.lock();
    Update update(files);
    RemittanceHeader header = file.header();
    long kept = kRemittanceHeaderRecord;
    for (long r = printed + 1; r <= header.last_record_written; ++r) file.move_record(r, ++kept);
    header.last_record_written = static_cast<int>(kept);
    file.write_header(header);
    update.commit();
    file.unlock();
}

}  // namespace

std::string remittance_advices(Station& station) {
    return started(station, [&](Console& console) -> std::string {
        printer_warning(console);

        CommonArea purchase = station.common;
        select_ledger(purchase, 'P');
        FileAccess files(station.drives);
        LedgerBooks ledger(files, purchase, kRemittanceProgramFiles);
        ledger.open_accounts();
        ledger.open_transactions();
        RemittanceFile remittances(files, ledger.ledger_file("REMINFO"), kRemittanceFile);

        std::vector<RemittanceRecord> records;
        const long printed = read_payments(remittances, records);
        const std::vector<RemittanceGroup> groups = remittance_groups(records);
        if (!groups.empty()) {
            console.print(console.clear_screen() + console.cursor(11, 22) + "REMITTANCE ADVICES ARE BEING PRINTED");
            const PrintSettings settings = print_settings(station.common);
            std::set<int> advised;   // a second payment to a supplier continues its document
            for (const RemittanceGroup& group : groups) {
                std::string page = settings.page_start_string;
                for (const std::string& line : remittance_advice_lines(advice_of(group, ledger, station.common), settings)) {
                    page += line + std::string(kPrinterLineEnd);
                }
                const bool continued = !advised.insert(group.supplier).second;
                station.printer.begin_account_document(
                    {"remittance", 'P', group.supplier, station.common.run_date_number, continued});
                station.printer.write(page);
                station.printer.end_account_document();
            }
        }
        if (printed > kRemittanceHeaderRecord) remove_printed(files, remittances, printed);
        files.close_all();
        return std::string(chain::kLedgerMenu);
    });
}

}  // namespace daybook
