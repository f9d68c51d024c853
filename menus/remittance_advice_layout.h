// The remittance advices of LDG46LU, our own layout: REMINFO's records
// grouped into payments (an "H" record and the "D" and "U" records after
// it), and the printed lines of one advice: the company, the supplier's name
// and address, the payment reference, one line per invoice paid (date,
// reference, invoice number when PTRAN2 is in use, amount paid), the
// discount, any amount paid on account, and the total of the payment.
// Amounts in REMINFO carry the stored purchase sign; an advice shows them
// as the supplier sees them, an invoice paid positive.
#pragma once
#include <string>
#include <vector>

#include "store/account_records.h"
#include "store/transaction_records.h"
#include "ui/report_page.h"

namespace daybook {

struct RemittanceGroup {
    int supplier = 0;
    std::string reference;
    double discount = 0;              // stored sign
    std::vector<RemittanceRecord> details;
    double unallocated = 0;           // stored sign
};

// Records 2 to the count, in order. A "D" or "U" record with no "H" before
// it belongs to no payment and is passed over, and so is a payment that paid
// nothing (an entry that only held or released items): no advice for it.
std::vector<RemittanceGroup> remittance_groups(const std::vector<RemittanceRecord>& records);

struct AdviceItem {
    std::string date_text;
    std::string reference;
    std::string invoice_number;   // "" when PTRAN2 is not in use
    double paid = 0;              // as the supplier sees it
};

struct RemittanceAdvice {
    std::string company_name;
    std::string date;             // the day the advice is printed (REMINFO
                                  // holds payments of several runs)
    AccountName supplier;
    int supplier_number = 0;
    std::string reference;
    std::vector<AdviceItem> items;
    double discount = 0;          // as the supplier sees it: taken off the payment
    double on_account = 0;        // paid but not against an invoice
    bool invoice_numbers = false;

    double total() const;         // what the payment was
};

// The advice's lines, without trailing blanks (the title through
// title_line, so the emphasis strings are in it).
std::vector<std::string> remittance_advice_lines(const RemittanceAdvice& advice, const PrintSettings& settings);

}  // namespace daybook
