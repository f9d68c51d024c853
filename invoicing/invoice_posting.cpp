// The writes of one document, in the order the run makes them.
#include "invoicing/invoice_posting.h"

#include <algorithm>

#include "core/dates.h"
#include "core/text.h"
#include "invoicing/invoice_arithmetic.h"
#include "store/update.h"

namespace daybook {

namespace {

// Documents of three months and older share the last bucket: an age of 5 months is posted to
// bucket 3, an age of 2 to bucket 2.
constexpr int kOldestAgedBucket = 3;

// The account's control record after the document.
void update_balance(AccountBalance& balance, const PostingBooks& posting, const InvoiceDocument& document,
                    const std::string& run_date) {
    const int months = std::min(age_in_months(document.date_text, run_date), kOldestAgedBucket);
    // There is no branch for credit notes here: the total is added with whatever sign the document
    // gives it, and the turnover and balance below work the same way.
    balance.aged_amount(months) += document.document_total;
    const double net = round_pence(document.net_goods_total);
    // The configuration decides gross or net for the year's turnover only; the month's turnover
    // takes the net in either case.
    balance.turnover_ytd += posting.turnover_takes_gross() ? document.document_total : net;
    balance.turnover_this_month += net;
    // The balance is changed here only for an open-item ledger. It is rounded after each addition
    // so that fractions of a penny do not build up over many documents.
    if (posting.open_item()) balance.account_balance = round_pence(balance.account_balance + document.document_total);
    // A back-dated document leaves the date alone, so the field holds the latest document date and
    // not the date of the latest posting.
    if (document.date_number > balance.last_transaction_date) balance.last_transaction_date = document.date_number;
}

long post_document(InvoiceBooks& books, const InvoiceDocument& document, const std::string& number_text,
                   const std::string& run_date) {
    LedgerTransaction transaction;
    transaction.date = document.date_number;
    transaction.type = document.type();
    transaction.reference = left_aligned(number_text, LedgerTransaction::kReferenceWidth);
    transaction.amount = document.document_total;
    AppendOptions options;
    options.locking = AppendLocking::kWholeFile;
    // The lambda holds references to this call's arguments, so it may be used during
    // append_transaction but must not be kept after it returns.
    options.update_control = [&](AccountBalance& balance) { update_balance(balance, books.posting(), document, run_date); };
    return books.ledger().append_transaction(document.account, transaction, options);
}

// Text and other lines that move no stock are passed over. An item is read only once its lock is
// held, because the new quantity is worked from the old one and a change made between read and
// write would be lost. An item on two lines goes through the whole cycle twice.
void adjust_stock(StockFile& stock, const InvoiceDocument& document, const std::string& number_field) {
    for (const InvoiceLine& line : document.lines) {
        if (!line.moves_stock()) continue;
        stock.lock_item(line.stock_record);
        const Record as_read = stock.read_record(line.stock_record);
        StockItem item = StockItem::decode(as_read);
        item.last_invoice_ref = number_field;
        item.last_sale_date = document.date_number;
        item.qty_in_stock = stock_after(item.qty_in_stock, line.quantity, document.credit_note);
        stock.write_item(line.stock_record, item, as_read);
        stock.unlock_item(line.stock_record);
    }
}

}  // namespace

// With 10 in stock and a quantity of 2.50, an invoice leaves 7.50 and a credit note 12.50. Nothing
// stops the result at zero: taking 5 from 2 gives -3.
double stock_after(double in_stock, double quantity, bool credit_note) {
    return round_pence(credit_note ? in_stock + quantity : in_stock - quantity);
}

ProducedDocument produce_document(InvoiceBooks& books, const InvoiceDocument& document, const std::string& run_date) {
    StockFile& stock = books.stock();
    FileAccess& files = books.files();
    // Opened before the first lock and write, so that the counter, the ledger posting and the
    // stock items all fall under the one commit at the end.
    Update update(files);

    // The number: record 1 stays locked until the update is on disk.
    files.lock_record(stock.number(), kStockControlRecord);
    // Read after the lock is taken: two terminals reading the same counter would otherwise issue
    // the same number.
    Record control_record = stock.read_record(kStockControlRecord);
    StockControl control = StockControl::decode(control_record);
    control.document_counter = next_document_counter(control.document_counter, control.wrap_value);

    ProducedDocument produced;
    produced.number_text = document_number_text(control.document_counter);
    produced.transaction = post_document(books, document, produced.number_text, run_date);
    // The ledger gets the bare number left-aligned, the stock item the form's field with its
    // leading blank: 17 is kept in stock as " 17   ".
    if (books.adjusts_stock()) adjust_stock(stock, document, printed_number_field(produced.number_text));
    control.encode(control_record);
    files.write(stock.number(), kStockControlRecord, control_record);
    files.unlock_record(stock.number(), kStockControlRecord);
    update.commit();
    return produced;
}

}  // namespace daybook
