// The nine boxes of a VAT return, worked from the entries files (the
// record of every entry posted, store/entries_file.h) for the entries dated
// in the period, and the records behind them. Pure: the entries and the
// VAT-code settings in, the boxes out; the export, the vat_return screen
// and its printout all show what this returns.
//
// Which entries count in which box, and why:
// - Sales invoices less sales credit notes (ledger entry, invoice
//   production, the invoice import): their VAT in box 1, their net in box
//   6; the net of lines on a dispatch code also in box 8 (box 6 includes
//   box 8, as HMRC asks).
// - Purchase invoices less purchase credit notes: their VAT in box 4, their
//   net in box 7; the net of lines on an acquisition code also in box 9
//   (within box 7), and the VAT due on it at its code's rate, which the
//   supplier did not charge, in box 2 and again in box 4: the acquirer
//   accounts for it and reclaims it (the reverse charge).
// - A settlement discount the cash book took under the prompt-payment rule
//   "full" carries its VAT as lines of the receipt or payment: on a receipt
//   it comes off boxes 1 and 6, on a payment off boxes 4 and 7, in the
//   period the discount was taken (the receipt's or payment's date), since
//   VAT is then due only on what the customer paid. Under "discounted"
//   the VAT was charged on the discounted price already and a discount
//   carries none.
// - The cash book's direct nominal entries take an amount and an account
//   only (no VAT code, no VAT), so they count in no box; a payment to or
//   from HMRC posted to the VAT account settles a return, it is in none.
// An entry counts by its own date (the tax point the book-keeper typed),
// not by the run it was posted in. Amounts are summed in whole pence.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "store/entries_file.h"
#include "store/vat_record.h"

namespace daybook {

inline constexpr int kVatReturnBoxes = 9;

// What the boxes need beyond the entries: the codes of goods moved between
// Northern Ireland and the EU (store/suite_settings.h) and the VAT rates,
// which give an acquisition's VAT.
struct VatReturnCodes {
    std::string acquisition_codes;   // digits 1-6
    std::string dispatch_codes;
    std::array<float, kVatCodes> rates{};
};

// The first and last days of the period, YYYYMMDD, both inclusive.
struct VatPeriod {
    long from = 0;
    long to = 0;
};

// One record behind the boxes: an entry's share at one VAT code, signed as
// it counts (credit notes and discounts taken negative), in pence.
struct VatReturnRecord {
    char ledger = 'S';
    EntryKind kind = EntryKind::kInvoice;
    float date = 0;                  // YYMMDD, the entry's own
    int account = 0;
    std::string reference;
    long entry = 0;                  // the entry's record in its entries file
    int vat_code = 0;                // 0: an entry without analysis lines
    long long net = 0;
    long long vat = 0;               // as charged (or taken off with a discount)
    long long acquisition_vat = 0;   // due on an acquisition: in boxes 2 and 4
    bool dispatch = false;           // counted in box 8 too
    bool acquisition = false;        // counted in box 9 too

    bool sales() const { return ledger == 'S'; }
};

struct VatReturnBoxes {
    std::array<long long, kVatReturnBoxes> pence{};   // box n at n - 1, to the penny
    std::vector<VatReturnRecord> records;             // sales first, then purchases, each by date

    long long box(int n) const { return pence[static_cast<std::size_t>(n - 1)]; }
    // Boxes 6 to 9 as HMRC takes them: whole pounds, the pence dropped
    // (toward 0), never rounded.
    long long whole_pounds(int n) const { return box(n) / 100; }
    // Box 5 is the difference of boxes 3 and 4, never negative: whether it
    // is owed to HMRC or by HMRC is which of the two is the larger.
    bool repayment() const { return box(4) > box(3); }
};

// The entries of both ledgers dated in the period, sales first, each in
// the order posted.
std::vector<const LoggedEntry*> entries_in_period(const EntriesLog& sales, const EntriesLog& purchase,
                                                  const VatPeriod& period);

VatReturnBoxes vat_return_boxes(const std::vector<const LoggedEntry*>& entries, const VatReturnCodes& codes);

// HMRC's label of box n, as the return form and its API describe it.
std::string_view vat_box_label(int n);

}  // namespace daybook
