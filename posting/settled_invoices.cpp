// Finding the invoices an allocation settles in the entries file.
#include "posting/settled_invoices.h"

#include "store/entries_file.h"
#include "store/record_bytes.h"
#include "store/transaction_records.h"

namespace daybook {

void SettledInvoices::catch_up() {
    if (!files_.is_open(file_)) return;
    // Every append holds record 1 until its update is over: holding it, the
    // file ends where an entry ends.
    files_.hold_record(file_, kEntriesFileRecord);
    try {
        const long count = files_.record_count(file_);
        if (count > read_to_) {
            const EntriesLog log = EntriesLog::read(files_, file_, read_to_ == 0 ? kEntriesFileRecord : read_to_ + 1);
            for (const LoggedEntry& e : log.entries()) {
                // The latest of a key stands, as the ledger's own item does.
                if (e.head.kind == EntryKind::kInvoice) {
                    invoices_[{e.head.account, e.head.date, trim_right(e.head.reference)}] = invoice_vat_shares(e);
                }
            }
            read_to_ = count;
        }
    } catch (...) {
        files_.let_go_record(file_, kEntriesFileRecord);
        throw;
    }
    files_.let_go_record(file_, kEntriesFileRecord);
}

std::vector<SettledItem> SettledInvoices::items_of(int account, const Allocation& allocation) {
    catch_up();
    std::vector<SettledItem> items;
    for (const AllocationLine& line : allocation.lines) {
        if (!line.is_item() || line.item.type != kInvoiceType || line.this_posting == 0) continue;
        SettledItem item;
        item.allocated = line.this_posting;
        auto it = invoices_.find({account, line.item.date, trim_right(line.item.reference)});
        if (it != invoices_.end()) item.invoice = it->second;
        items.push_back(item);
    }
    return items;
}

}  // namespace daybook
