// Posting a cash book run: its entries, and its end.
#include "posting/cash_book_run.h"

#include "core/money.h"
#include "posting/cash_book_balance_forward.h"
#include "posting/transaction_file_room.h"
#include "store/nominal_posting.h"
#include "store/suite_settings.h"
#include "store/transaction_records.h"
#include "store/update.h"

namespace daybook {

namespace {

// REMINFO beside the posting program's own files.
constexpr int kRemittanceFile = 8;

// Builds the record of the entry from what was typed and, where there is an allocation, from its
// lines. The VAT in the discount and the number of a balance-forward record are not known here;
// post() fills them in afterwards.
PostedEntry posted_cash_entry(const CashEntry& entry, char ledger, int bank_or_cash, const Allocation* allocation) {
    PostedEntry posted;
    posted.program = RunProgram::kCashBook;
    posted.ledger = ledger;
    posted.date_text = entry.date_text;
    posted.date_number = entry.date_number;
    posted.account = entry.account;
    posted.account_name = entry.account_name;
    posted.nominal = entry.nominal;
    posted.reference = entry.reference;
    posted.amount = entry.amount;
    posted.discount = entry.discount;
    posted.bank_or_cash = bank_or_cash;
    if (allocation) {
        for (const AllocationLine& line : allocation->lines) {
            // Only lines this entry put money on are recorded; the other items listed for the
            // account are left out.
            if (line.this_posting == 0) continue;
            EntryAllocation allocated;
            allocated.item_record = line.record;
            allocated.allocated = line.this_posting;
            if (line.is_item()) {
                allocated.item_date = line.item.date;
                allocated.item_type = line.item.type;
                allocated.item_reference = line.item.reference;
                allocated.item_invoice_number = line.invoice_number;
            }
            allocated.item_amount = line.brought_forward;
            posted.allocated.push_back(allocated);
        }
    }
    return posted;
}

// Posts each non-zero total, in the order bank or cash, discount, VAT,
// debtors control, creditors control.
void post_cash_book_totals(PostingBooks& books, const CashBookAccounts& accounts, const CashBookTotals& totals) {
    const std::pair<int, double> postings[] = {
        {accounts.bank_or_cash.number, totals.cash},
        {accounts.discount, totals.discount},
        {accounts.vat, totals.discount_vat},
        {accounts.debtors_control, totals.debtors_control},
        {accounts.creditors_control, totals.creditors_control},
    };
    // The run's postings are one update, on disk before the summary prints.
    Update update(books.files());
    for (const auto& [account, total] : postings) {
        // Totals of amounts in pence: binary noise of a total that cancels is no posting.
        const double amount = round_money(total);
        if (amount != 0) {
            post_nominal_cash(books.files(), books.nominal_files(), account, totals.last_date, kCashBookReference, amount);
        }
    }
    // Reached only when no posting threw, so a run's totals are not committed in part.
    update.commit();
}

}  // namespace

// Members are built in the order the class declares them, not the order of this list. The posting
// run therefore exists, with any stopped runs completed, before the body opens REMINFO and looks
// up the accounts. Moving run_ or remittances_ in the class would change that order.
CashBookRun::CashBookRun(PostingBooks& books, const CommonArea& common, const RunPrinting& printing)
    : books_(books),
      integrated_(common.system_kind != "S"),
      names_(books.nominal_account_count()),
      run_(books, books.drives(),
           run_header(RunProgram::kCashBook, common, kCashBookReference, books.nominal_account_count()), printing,
           EntryProgram::kCashBook),
      discount_carries_vat_(read_suite_settings(books.drives()).vat_on_full_price()),
      settled_(books.files(), kEntriesFile) {
    settings_.sales = books.sales();
    settings_.ageing_in_weeks = common.config(22) == 'W';
    settings_.run_date = common.run_date;
    settings_.remittance_file = kRemittanceFile;
    // Held as a member so that the file stays with the run. On the sales ledger it is left empty,
    // which is why remittances_waiting() returns before it reads file kRemittanceFile.
    if (!books.sales()) remittances_.emplace(books.files(), books.ledger_file("REMINFO"), kRemittanceFile);
    // The totals post to the lowest account of each category, and the discount category depends on
    // the ledger. The bank or cash account is not set here: post_through() must be called before
    // the first post(), since its number is kept with every entry.
    accounts_.discount = books.find_category(books.sales() ? "BC" : "AC").lowest;
    accounts_.vat = books.vat_account();
    accounts_.debtors_control = books.find_category("FA").lowest;
    accounts_.creditors_control = books.find_category("GA").lowest;
}

bool CashBookRun::remittances_waiting() const {
    if (books_.sales()) return false;
    const FileAccess& files = books_.files();
    // The header record is itself counted, so a file holding nothing but its header gives no
    // payments waiting.
    return RemittanceHeader::decode(files.read(kRemittanceFile, kRemittanceHeaderRecord)).last_record_written >
           kRemittanceHeaderRecord;
}

// The common rules come first, then what the kind of ledger asks. A nominal entry leaves early, so
// an allocation passed with it is not looked at.
std::optional<Refusal> CashBookRun::check(const CashEntry& typed, const Allocation* allocation) {
    if (std::optional<Refusal> refused = rules().check(typed)) return refused;
    if (typed.nominal) return std::nullopt;
    if (!books_.open_item()) {
        // Nothing is allocated on a balance-forward ledger: the cash is a
        // record of its own.
        if (allocation) return Refusal{std::string(kOpenItemOnly)};
        // A balance-forward entry adds records to the transaction file, so the room is tested
        // before anything is written. An entry that needs exactly the records left is taken.
        if (books_.ledger().transaction_records_left() < balance_forward_cash_records(typed))
            return Refusal{std::string(kTransactionFileFull)};
        return std::nullopt;
    }
    // post() dereferences the allocation on an open-item ledger and relies on this refusal to rule
    // out a null one.
    if (!allocation) return Refusal{"a receipt or payment on the ledger needs its allocation"};
    return check_allocation(*allocation);
}

// Checks, works out the VAT in the discount, then does all the writing inside the step given to
// commit_entry. A caller must look at posted() first: after a refusal the entry in the result is
// not filled in.
CashPosting CashBookRun::post(const CashEntry& typed, const Allocation* allocation) {
    CashPosting posting;
    posting.refusal = check(typed, allocation);
    if (posting.refusal) return posting;
    const bool sales = books_.sales();
    std::vector<long> cash_records;   // a balance-forward entry's own records
    // Worked out ahead of the update, from the settled items as they stand before the write-back
    // changes them.
    const std::vector<EntryLine> discount_vat = discount_vat_of(typed, allocation);
    double vat_in_discount = 0;
    for (const EntryLine& line : discount_vat) vat_in_discount += line.vat;
    vat_in_discount = round_money(vat_in_discount);
    try {
        posting.entry = run_.commit_entry([&] {
            if (typed.nominal) {
                // Posted to its nominal account at once, with the stored sign
                // of a receipt or payment: a receipt credits the account, a
                // payment debits it.
                const double stored = stored_sign_amount(typed.amount, sales);
                add_nominal_entry(totals_, stored);
                // A zero entry still goes through the totals and the run file, but makes no
                // posting in the nominal ledger.
                if (stored != 0) {
                    post_nominal_cash(books_.files(), books_.nominal_files(), typed.account, typed.date_number,
                                      kCashBookReference, -stored);
                }
            } else if (!books_.open_item()) {
                BalanceForwardCash written = write_balance_forward_cash(books_.ledger(), typed, settings_);
                posting.remittance = std::move(written.remittance);
                // The numbers of the new records are kept so that the first of them can be put on
                // the posted entry below.
                cash_records = std::move(written.records);
                add_ledger_entry(totals_, sales, stored_sign_amount(typed.amount, sales),
                                 stored_sign_amount(typed.discount, sales), stored_sign_amount(vat_in_discount, sales));
            } else {
                // The write-back comes before the totals. If it throws because the items have
                // changed, totals_ still holds just the entries posted before this one.
                posting.remittance = write_back_allocation(books_.ledger(), typed, *allocation, settings_);
                add_ledger_entry(totals_, sales, stored_sign_amount(typed.amount, sales),
                                 stored_sign_amount(typed.discount, sales), stored_sign_amount(vat_in_discount, sales));
            }
            // This is the date of the entry posted last, which need not be the latest date, and
            // the end of the run dates its nominal postings by it.
            totals_.last_date = typed.date_number;
            // Once set, this stays set: a later entry that prints nothing does not take away the
            // run's need for an end.
            if (typed.printed()) totals_.printed = true;
            // Must follow the changes to the totals, because these figures are what
            // restore_cash_run() brings back for a stopped run. Kept earlier, they would lack this
            // entry.
            run_.kept().keep(cash_run_figures(totals_, accounts_), totals_.last_date, typed.printed());
            PostedEntry posted = posted_cash_entry(typed, sales ? 'S' : 'P', accounts_.bank_or_cash.number, allocation);
            posted.discount_vat = discount_vat;
            if (!cash_records.empty()) posted.transaction = cash_records.front();
            return posted;
        });
    } catch (const AllocationOutOfDate&) {
        // The remittance records are cleared as well, so that the caller is not handed advices for
        // a payment that was not written. Other exceptions pass through to the caller.
        posting.refusal = Refusal{std::string(kItemsChanged)};   // the update was dropped unwritten
        posting.remittance.clear();
    }
    return posting;
}

std::vector<EntryLine> CashBookRun::discount_vat_of(const CashEntry& typed, const Allocation* allocation) {
    // An empty list makes the VAT in the discount 0 in post(). The discount is compared in whole
    // pence, so a remnant smaller than that counts as none.
    if (!discount_carries_vat_ || typed.nominal || pence_of(typed.discount) == 0) return {};
    // A balance-forward entry has no allocation, so its discount is split without any settled
    // items to go by.
    const std::vector<SettledItem> items =
        allocation ? settled_.items_of(typed.account, *allocation) : std::vector<SettledItem>{};
    return discount_vat_lines(typed.discount, items, books_.read_vat_rates()[0], accounts_.discount);
}

// The VAT is handed to commit_end as well as being posted by post_cash_book_run, so both must come
// from the same totals.
std::optional<CashRunSummary> CashBookRun::end() {
    if (!totals_.printed) return std::nullopt;
    run_.commit_end([&] { post_cash_book_run(books_, accounts_, totals_); }, cash_book_run_vat(totals_));
    // The summary refers to totals_ and does not copy it, so it must not be used after this run is
    // gone.
    return CashRunSummary{summary_input(accounts_, books_.sales()), totals_};
}

RunVat cash_book_run_vat(const CashBookTotals& totals) {
    RunVat vat;
    vat.vat = totals.discount_vat;
    return vat;
}

void post_cash_book_run(PostingBooks& books, const CashBookAccounts& accounts, const CashBookTotals& totals,
                        const std::function<void()>& in_the_same_update) {
    // The lock is taken before the update is opened and released after it is committed, so other
    // terminals cannot post to the nominal accounts between the first total and the last.
    books.lock_nominal_accounts();
    Update update(books.files());
    post_cash_book_totals(books, accounts, totals);
    // Rounded for the test, so that discounts which cancel out, leaving a trace far below a penny,
    // do not touch the VAT file.
    if (round_money(totals.discount_vat) != 0) {
        books.update_vat([&](VatRecord& vat) {
            double& total = books.sales() ? vat.total_output_vat : vat.total_input_vat;
            total += totals.discount_vat;
        });
    }
    // Tested because the default argument is an empty function, and calling one throws. It runs
    // before the commit so that its writes stand or fall with the postings.
    if (in_the_same_update) in_the_same_update();
    update.commit();
    books.unlock_nominal_accounts();
}

// The counterpart of restore_cash_run(): a figure added to one must be added to the other, or a
// stopped run comes back without it. The last date is not among the figures and is passed beside
// them.
CashRunFigures cash_run_figures(const CashBookTotals& totals, const CashBookAccounts& accounts) {
    CashRunFigures figures;
    figures.cash = totals.cash;
    figures.discount = totals.discount;
    figures.discount_vat = totals.discount_vat;
    figures.vat_account = accounts.vat;
    figures.debtors_control = totals.debtors_control;
    figures.creditors_control = totals.creditors_control;
    figures.other_nominal = totals.other_nominal;
    figures.printed = totals.printed;
    figures.bank_or_cash = accounts.bank_or_cash.number;
    figures.discount_account = accounts.discount;
    figures.debtors_account = accounts.debtors_control;
    figures.creditors_account = accounts.creditors_control;
    return figures;
}

void restore_cash_run(const CashRunFigures& figures, float last_date, CashBookTotals& totals,
                      CashBookAccounts& accounts) {
    totals.cash = figures.cash;
    totals.discount = figures.discount;
    totals.discount_vat = figures.discount_vat;
    accounts.vat = figures.vat_account;
    totals.debtors_control = figures.debtors_control;
    totals.creditors_control = figures.creditors_control;
    totals.other_nominal = figures.other_nominal;
    totals.printed = figures.printed;
    totals.last_date = last_date;
    accounts.bank_or_cash.number = figures.bank_or_cash;
    accounts.discount = figures.discount_account;
    accounts.debtors_control = figures.debtors_account;
    accounts.creditors_control = figures.creditors_account;
}

// The values are given by position, so they must keep the order of the fields in
// CashBookSummaryInput.
CashBookSummaryInput summary_input(const CashBookAccounts& accounts, bool sales) {
    return {accounts.bank_or_cash, accounts.discount, sales ? accounts.debtors_control : accounts.creditors_control,
            sales, accounts.vat};
}

}  // namespace daybook
