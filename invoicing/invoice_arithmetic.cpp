// Line and document arithmetic of invoice production.
#include "invoicing/invoice_arithmetic.h"

#include "core/money.h"

namespace daybook {

// Works out the money of a document and its share of the run. line_net prices a line,
// total_document gathers the lines by VAT code into goods, VAT and totals, and add_document_to_run
// then posts the signed results. That order matters, since the run takes the signs that totalling
// has set.
double round_pence(double amount) { return round_money(amount); }

double line_net(double quantity, double unit_price) { return round_pence(quantity * unit_price); }

double line_vat(double net, int vat_code, const VatRates& rates) {
    return round_pence(static_cast<double>(rates[static_cast<std::size_t>(vat_code - 1)]) * net);
}

void total_document(InvoiceDocument& document, const VatRates& rates) {
    document.goods.fill(0);
    document.vat.fill(0);
    document.discount_total = 0;
    document.goods_total = 0;
    document.vat_total = 0;
    document.net_goods_total = 0;

    for (InvoiceLine& line : document.lines) {
        if (line.is_text()) continue;
        // Changes the line itself, so a document may be totalled only once: a second pass would
        // turn a credit note's nets positive again.
        if (document.credit_note) line.net = -line.net;
        const std::size_t code = static_cast<std::size_t>(line.vat_code - 1);
        document.goods[code] += line.net;
        document.net_goods_total += line.net;
    }

    // The VAT base's fraction is worked in single precision.
    const float discount_fraction = document.discount_rate / 100.0f;
    const float discounted_fraction = 1.0f - discount_fraction;
    for (std::size_t v = 0; v < kVatCodes; ++v) {
        const double rate = rates[v];
        if (document.discount_applies) {
            document.discount_total += round_pence(document.goods[v] * document.discount_rate / 100.0);
        }
        if (document.discount_applies && !document.vat_on_full_price) {
            // Goods of 200.00 at 5% discount and 15% VAT give 190.00 x 0.15 = 28.50. The goods
            // total stays 200.00.
            document.vat[v] = round_pence(document.goods[v] * static_cast<double>(discounted_fraction) * rate);
        } else {
            document.vat[v] = round_pence(rate * document.goods[v]);
        }
        document.vat_total += document.vat[v];
        document.goods_total += document.goods[v];
    }
    document.vat_total = round_pence(document.vat_total);
    document.document_total = document.goods_total + document.vat_total;
}

void add_document_to_run(InvoiceRunTotals& run, const InvoiceDocument& totalled, const InvoiceRunAccounts& accounts) {
    for (const InvoiceLine& line : totalled.lines) {
        if (line.is_text()) continue;
        // Lines and VAT are credited and the control account debited with their sum, so each
        // document's movements cancel out.
        run.nominal.add(line.nominal_account, -line.net);
        run.net_goods[static_cast<std::size_t>(line.vat_code - 1)] += line.net;
    }
    run.nominal.add(accounts.vat_account, -totalled.vat_total);
    run.nominal.add(accounts.control_account, totalled.document_total);
}

}  // namespace daybook
