// LDG46LU: reading REMINFO, the suppliers and their invoices, and printing.
#include "menus/remittance_advices.h"

#include "framework/chain_names.h"
#include "framework/console.h"
#include "framework/dates.h"
#include "menus/remittance_advice_layout.h"
#include "store/ledger_books.h"

namespace daybook {

namespace {

constexpr LedgerFileNumbers kRemittanceProgramFiles{.name = 1, .balance = 2, .transactions = 3, .ptran2 = 4};
constexpr int kRemittanceFile = 5;

RemittanceAdvice advice_of(const RemittanceGroup& group, const LedgerBooks& ledger, const CommonArea& common,
                           const RemittanceHeader& header) {
    RemittanceAdvice advice;
    advice.company_name = common.company_name;
    advice.payment_date = header.run_date;
    advice.supplier_number = group.supplier;
    if (group.supplier >= 1) advice.supplier = ledger.read_account_name(group.supplier);
    advice.reference = group.reference;
    advice.invoice_numbers = ledger.ptran2_in_use();
    for (const RemittanceRecord& detail : group.details) {
        const LedgerTransaction item = ledger.read_transaction(detail.number);
        AdviceItem line;
        line.date_text = date_text_from_number(item.date);
        line.reference = item.reference;
        if (advice.invoice_numbers) line.invoice_number = ledger.read_ptran2(detail.number).invoice_number_text();
        line.paid = -detail.amount;
        advice.items.push_back(line);
    }
    advice.discount = -group.discount;
    advice.on_account = -group.unallocated;
    return advice;
}

}  // namespace

std::string remittance_advices(Station& station) {
    std::optional<Console> started = start_program(station);
    if (!started) return "";
    Console& console = *started;
    printer_warning(console);

    CommonArea purchase = station.common;
    select_ledger(purchase, 'P');
    FileAccess files(station.drives);
    LedgerBooks ledger(files, purchase, kRemittanceProgramFiles);
    ledger.open_accounts();
    ledger.open_transactions();
    files.open(kRemittanceFile, ledger.ledger_file("REMINFO"), kTransactionRecordLength);

    const RemittanceHeader header = RemittanceHeader::decode(files.read(kRemittanceFile, kRemittanceHeaderRecord));
    std::vector<RemittanceRecord> records;
    for (long r = 2; r <= header.last_record_written; ++r) {
        records.push_back(RemittanceRecord::decode(files.read(kRemittanceFile, r)));
    }
    const std::vector<RemittanceGroup> groups = remittance_groups(records);
    if (!groups.empty()) {
        console.print(console.clear_screen() + console.cursor(11, 22) + "REMITTANCE ADVICES ARE BEING PRINTED");
        const PrintSettings settings = print_settings(station.common);
        for (const RemittanceGroup& group : groups) {
            std::string page = settings.page_start_string;
            for (const std::string& line : remittance_advice_lines(advice_of(group, ledger, station.common, header), settings)) {
                page += line + std::string(kPrinterLineEnd);
            }
            station.printer.write(page);
        }
    }
    if (header.last_record_written > 1) {
        files.lock_file(kRemittanceFile);
        RemittanceHeader reset = RemittanceHeader::decode(files.read(kRemittanceFile, kRemittanceHeaderRecord));
        reset.last_record_written = 1;
        files.write(kRemittanceFile, kRemittanceHeaderRecord, reset.encode());
        files.unlock_file(kRemittanceFile);
    }
    files.close_all();
    return std::string(chain::kLedgerMenu);
}

}  // namespace daybook
