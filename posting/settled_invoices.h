// The invoices of a ledger's entries file, by what names them in an
// allocation (the account, the item's date and reference), for the VAT in a
// discount (posting/discount_vat.h). Read from the file the posting run
// holds open as it stands, then only what has been appended since, each time
// it is asked: another terminal's invoices of the run's time are found too.
#pragma once
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "posting/cash_book_allocation.h"
#include "posting/discount_vat.h"
#include "store/file_access.h"

namespace daybook {

class SettledInvoices {
public:
    // The entries file open in `files` as `file_number` (none yet: no
    // invoices).
    SettledInvoices(FileAccess& files, int file_number) : files_(files), file_(file_number) {}

    // The invoices the allocation puts something on, with their shares
    // where the file has them.
    std::vector<SettledItem> items_of(int account, const Allocation& allocation);

private:
    using Key = std::tuple<int, float, std::string>;   // account, date, reference
    void catch_up();

    FileAccess& files_;
    int file_;
    long read_to_ = 0;   // the records read so far
    std::map<Key, InvoiceVatShares> invoices_;
};

}  // namespace daybook
