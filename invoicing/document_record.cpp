// Between a document and its record.
#include "invoicing/document_record.h"

#include "core/dates.h"

namespace daybook {

namespace {

// Carries an invoice production document into the record the entries file keeps, and back again.
// Totalling leaves a credit note's amounts negative while the record holds them positive, so both
// directions multiply by the same factor, -1 for a credit note and 1 for an invoice. The way back
// also needs the entry's head, whose kind decides that sign and which supplies the date, account,
// VAT and gross. The VAT rates travel with the record, so a document made again can be shown with
// the rates it was worked at.
double sign_of(bool credit_note) { return credit_note ? -1.0 : 1.0; }

DocumentAddress record_of(const InvoiceAddress& a) {
    DocumentAddress r;
    r.name = a.name;
    r.lines = a.lines;
    r.post_code = a.post_code;
    return r;
}

// Only the postcode loses its trailing blanks here; the name and address lines come back just as
// the record holds them.
InvoiceAddress address_of(const DocumentAddress& r) {
    InvoiceAddress a;
    a.name = r.name;
    a.lines = r.lines;
    a.post_code = trim_right(r.post_code);
    return a;
}

// A text line leaves the switch and shares the last return, so every line gets a kind the record
// knows.
char line_kind_of(LineKind kind) {
    switch (kind) {
        case LineKind::kStock: return DocumentLine::kStockItem;
        case LineKind::kNonStock: return DocumentLine::kNotFromStock;
        case LineKind::kText: break;
    }
    return DocumentLine::kText;
}

// The reverse of line_kind_of: a character that is neither item kind reads as text.
LineKind kind_of(char line_kind) {
    if (line_kind == DocumentLine::kStockItem) return LineKind::kStock;
    if (line_kind == DocumentLine::kNotFromStock) return LineKind::kNonStock;
    return LineKind::kText;
}

}  // namespace

// Expects a document already through total_document, with the same rates. A credit note line
// totalled to -30.00 is then recorded as 30.00.
LoggedDocument logged_document(const InvoiceDocument& d, const VatRates& rates) {
    const double sign = sign_of(d.credit_note);
    LoggedDocument r;
    r.address = record_of(d.invoice_address);
    // Without a delivery address r.delivery stays unset, which is how document_of later knows that
    // none was given.
    if (d.delivery_given) {
        DocumentAddress delivery;
        delivery.name = d.delivery[0];
        delivery.lines = {d.delivery[1], d.delivery[2], d.delivery[3]};
        delivery.post_code = d.delivery[4];
        r.delivery = delivery;
    }
    r.notes.order_number = d.order_number;
    r.notes.narrative = d.narrative;
    r.notes.discount_applies = d.discount_applies;
    r.notes.discount_rate = d.discount_rate;
    r.notes.settlement_days = d.settlement_days;
    r.notes.discount_total = d.discount_total * sign;
    r.notes.vat_on_full_price = d.vat_on_full_price;
    for (std::size_t code = 0; code < r.vat.goods.size(); ++code) {
        r.vat.goods[code] = d.goods[code] * sign;
        r.vat.vat[code] = d.vat[code] * sign;
        r.vat.rates[code] = rates[code];
    }
    for (const InvoiceLine& line : d.lines) {
        DocumentLine l;
        l.line_kind = line_kind_of(line.kind);
        l.item_code = line.item_code;
        l.stock_record = line.stock_record;
        l.description = line.description;
        l.unit = line.unit;
        l.unit_price = line.unit_price;
        l.vat_code = line.vat_code;
        l.nominal_account = line.nominal_account;
        l.quantity = line.quantity;
        // Only the net changes sign. Quantity and unit price are left as typed by totalling, so
        // they are copied unchanged.
        l.net = line.net * sign;
        r.lines.push_back(l);
    }
    return r;
}

// The entry must carry a document, as it is dereferenced at once. The balance before and the
// credit limit are not restored and stay 0.
InvoiceDocument document_of(const LoggedEntry& entry) {
    InvoiceDocument d;
    const LoggedDocument& r = *entry.document;
    d.credit_note = entry.head.kind == EntryKind::kCreditNote;
    const double sign = sign_of(d.credit_note);
    d.date_text = date_text_from_number(entry.head.date);
    d.date_number = entry.head.date;
    d.account = entry.head.account;
    d.invoice_address = address_of(r.address);
    if (r.delivery) {
        d.delivery_given = true;
        d.delivery = {r.delivery->name, r.delivery->lines[0], r.delivery->lines[1], r.delivery->lines[2],
                      trim_right(r.delivery->post_code)};
    }
    d.order_number = trim_right(r.notes.order_number);
    d.narrative = r.notes.narrative;
    d.discount_applies = r.notes.discount_applies;
    d.discount_rate = r.notes.discount_rate;
    d.settlement_days = r.notes.settlement_days;
    d.discount_total = r.notes.discount_total * sign;
    d.vat_on_full_price = r.notes.vat_on_full_price;
    for (std::size_t code = 0; code < d.goods.size(); ++code) {
        d.goods[code] = r.vat.goods[code] * sign;
        d.vat[code] = r.vat.vat[code] * sign;
    }
    d.vat_total = entry.head.vat * sign;
    d.document_total = entry.head.gross * sign;
    // Undoes the addition in total_document: a gross of 115.00 with VAT of 15.00 gives goods of
    // 100.00.
    d.goods_total = d.document_total - d.vat_total;
    for (const DocumentLine& l : r.lines) {
        InvoiceLine line;
        line.kind = kind_of(l.line_kind);
        line.item_code = l.item_code;
        line.stock_record = l.stock_record;
        line.description = l.description;
        line.unit = l.unit;
        line.unit_price = l.unit_price;
        line.vat_code = l.vat_code;
        line.nominal_account = l.nominal_account;
        line.quantity = l.quantity;
        // The net is back in its totalled sign, so this document must not go through
        // total_document again: that would turn a credit note's lines positive.
        line.net = l.net * sign;
        d.net_goods_total += line.net;
        d.lines.push_back(line);
    }
    return d;
}

VatRates rates_of(const LoggedDocument& document) { return document.vat.rates; }

}  // namespace daybook
