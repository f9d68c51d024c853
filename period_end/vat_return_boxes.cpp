// Working the boxes from the entries.
#include "period_end/vat_return_boxes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "core/money.h"
#include "store/suite_settings.h"

namespace daybook {

namespace {

constexpr std::array<std::string_view, kVatReturnBoxes> kLabels = {
    "VAT due in the period on sales and other outputs",
    "VAT due in the period on acquisitions of goods made in Northern Ireland from EU Member States",
    "Total VAT due (the sum of boxes 1 and 2)",
    "VAT reclaimed in the period on purchases and other inputs (including acquisitions in Northern Ireland from "
    "EU Member States)",
    "Net VAT to pay to HMRC or reclaim (the difference between boxes 3 and 4)",
    "Total value of sales and all other outputs excluding any VAT. Include your box 8 figure",
    "Total value of purchases and all other inputs excluding any VAT. Include your box 9 figure",
    "Total value of dispatches of goods and related costs (excluding VAT) from Northern Ireland to EU Member States",
    "Total value of acquisitions of goods and related costs (excluding VAT) made in Northern Ireland from EU Member "
    "States",
};

// +1 where the entry adds to its boxes, -1 where it takes off them: a
// credit note, and a discount taken with its VAT.
int counting_sign(const EntryHead& head) { return head.kind == EntryKind::kInvoice ? 1 : -1; }

// The entry's records, one per VAT code of its lines, as it counts. The
// VAT comes to the entry's own VAT to the penny (the amount posted to the
// VAT account): what its lines' shares leave over goes to the record of the
// most VAT.
std::vector<VatReturnRecord> records_of(const LoggedEntry& e) {
    const EntryHead& h = e.head;
    const int sign = counting_sign(h);
    VatReturnRecord shape;
    shape.ledger = h.ledger;
    shape.kind = h.kind;
    shape.date = h.date;
    shape.account = h.account;
    shape.reference = trim_right(h.reference);
    shape.entry = e.record;
    std::map<int, VatReturnRecord> by_code;
    for (const EntryLine& line : e.lines) {
        auto [it, added] = by_code.try_emplace(line.vat_code, shape);
        it->second.vat_code = line.vat_code;
        it->second.net += sign * pence_of(line.net);
        it->second.vat += sign * pence_of(line.vat);
    }
    std::vector<VatReturnRecord> out;
    for (auto& [code, record] : by_code) out.push_back(record);
    if (out.empty()) {
        if (!e.invoice_or_credit_note()) return out;   // a receipt or payment whose discount carried no VAT
        shape.net = sign * pence_of(h.gross - h.vat);
        out.push_back(shape);
    }
    long long given = 0;
    std::size_t most = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        given += out[i].vat;
        if (std::llabs(out[i].vat) > std::llabs(out[most].vat)) most = i;
    }
    out[most].vat += sign * pence_of(h.vat) - given;
    return out;
}

void count(VatReturnBoxes& boxes, const VatReturnRecord& r) {
    auto add = [&](int box, long long pence) { boxes.pence[static_cast<std::size_t>(box - 1)] += pence; };
    if (r.sales()) {
        add(1, r.vat);
        add(6, r.net);
        if (r.dispatch) add(8, r.net);
    } else {
        add(4, r.vat + r.acquisition_vat);
        add(7, r.net);
        if (r.acquisition) {
            add(2, r.acquisition_vat);
            add(9, r.net);
        }
    }
}

}  // namespace

std::vector<const LoggedEntry*> entries_in_period(const EntriesLog& sales, const EntriesLog& purchase,
                                                  const VatPeriod& period) {
    std::vector<const LoggedEntry*> out = sales.dated(period.from, period.to);
    for (const LoggedEntry* e : purchase.dated(period.from, period.to)) out.push_back(e);
    return out;
}

VatReturnBoxes vat_return_boxes(const std::vector<const LoggedEntry*>& entries, const VatReturnCodes& codes) {
    VatReturnBoxes boxes;
    for (const LoggedEntry* e : entries) {
        if (e->head.kind == EntryKind::kNominal) continue;
        for (VatReturnRecord& r : records_of(*e)) {
            if (r.sales()) {
                r.dispatch = vat_code_listed(codes.dispatch_codes, r.vat_code);
            } else if (vat_code_listed(codes.acquisition_codes, r.vat_code)) {
                r.acquisition = true;
                const double rate = codes.rates[static_cast<std::size_t>(r.vat_code - 1)];
                r.acquisition_vat = std::llround(static_cast<double>(r.net) * rate);
            }
            boxes.records.push_back(r);
        }
    }
    // Sales before purchases, each by date, entries of a day in the order posted.
    std::stable_sort(boxes.records.begin(), boxes.records.end(), [](const VatReturnRecord& a, const VatReturnRecord& b) {
        const bool a_sales = a.sales(), b_sales = b.sales();
        if (a_sales != b_sales) return a_sales;
        return entry_date_key(a.date) < entry_date_key(b.date);
    });
    for (const VatReturnRecord& r : boxes.records) count(boxes, r);
    boxes.pence[2] = boxes.box(1) + boxes.box(2);
    boxes.pence[4] = std::llabs(boxes.box(3) - boxes.box(4));
    return boxes;
}

std::string_view vat_box_label(int n) { return kLabels.at(static_cast<std::size_t>(n - 1)); }

}  // namespace daybook
