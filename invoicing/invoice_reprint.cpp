// The reprint's one question, what it shows of the document found, and the copy.
#include "invoicing/invoice_reprint.h"

#include "core/dates.h"
#include "core/money.h"
#include "core/text.h"
#include "invoicing/document_record.h"
#include "invoicing/invoice_books.h"
#include "invoicing/invoice_printing.h"
#include "store/entries_file.h"
#include "ui/chain_names.h"
#include "ui/console.h"
#include "ui/program_entry.h"
#include "ui/prompt.h"

namespace daybook {

namespace {

constexpr int kNumberRow = 8, kLabelColumn = 10, kFoundRow = 10, kQuestionRow = 13, kMessageRow = 22;
// The label is 16 characters, so the answer is typed from column 26.
constexpr int kNumberColumn = kLabelColumn + static_cast<int>(kDocumentNumberLabel.size());

// Holds what the whole session shares: one set of books, one set of print settings and one form,
// so that several copies in a row count as one print run with a single opening page start.
class Reprint {
public:
    Reprint(Console& console, Station& station)
        : console_(console),
          station_(station),
          books_(station.common, station.drives),
          settings_(print_settings(station.common)),
          form_(form_company(books_), books_.long_post_codes(), settings_.colour_printing) {}

    std::string run() {
        console_.screen_heading(kReprintTitle);
        while (true) {
            const Answer<std::string> number = ask_number();
            if (number.ended()) break;
            // Clears the last document's details and question before the new search, as a number
            // that is not found writes only to the message row.
            console_.print(console_.clear_below(kFoundRow, 1));
            // Read afresh for each number, so a document posted from another terminal since the
            // last question can be found. The pointers in `found` point into this log, which must
            // therefore live as long as they are used.
            const EntriesLog log = EntriesLog::read(station_.drives, books_.posting().ledger_file(entries_file_name('S')));
            const std::vector<const LoggedEntry*> found = documents_numbered(log, number.value);
            if (found.empty()) {
                show("NO DOCUMENT " + number.value + " IN THE SALES LEDGER'S ENTRIES FILE");
                console_.bell();
                continue;
            }
            // The list is in posting order, so the last one is the newest. If number 17 has been
            // issued twice, the later document is offered and the earlier one cannot be chosen.
            const LoggedEntry& document = *found.back();
            show_found(document, found.size());
            console_.print_at(kQuestionRow, kLabelColumn, kPrintCopyQuestion);
            if (ask_one_of(console_, {kQuestionRow, kLabelColumn + static_cast<int>(kPrintCopyQuestion.size()), 1},
                           {"Y", "N"})
                    .value == "Y") {
                // The record's own rates are passed, not the present ones, so a copy still agrees
                // with its original after a rate change. The document can be dereferenced because
                // documents_numbered leaves out entries without one.
                print_document(station_.printer, form_, document_of(document), trim_right(document.head.reference),
                               rates_of(*document.document), settings_, true);
                show("COPY OF " + kind_of(document) + " " + number.value + " PRINTED");
            } else {
                // A refusal to print also wipes the message row, where "COPY OF ..." from an
                // earlier number may still stand.
                console_.print(console_.clear_line_at(kMessageRow, 1));
            }
        }
        // The loop's only way out is the end word, so the books stay open between numbers and are
        // closed here once.
        books_.close_all();
        return std::string(chain::kLedgerMenu);
    }

private:
    Answer<std::string> ask_number() {
        console_.print_at(kNumberRow, kLabelColumn, kDocumentNumberLabel);
        return ask<std::string>(
            console_, {kNumberRow, kNumberColumn, 6},
            [](const std::string& typed) {
                // Only digits pass, so an empty answer, a sign or a point is refused before
                // std::stol could throw. Going through a number drops leading zeros: "0017"
                // becomes "17", the form in which references are compared. The six-character field
                // keeps the value within a long.
                return typed.empty() || typed.find_first_not_of("0123456789") != std::string::npos
                           ? Answer<std::string>::refuse()
                           : Answer<std::string>::accept(std::to_string(std::stol(typed)));
            },
            with_commands({kEndWord}));
    }

    // Invoice production's documents of the number, in the order posted
    // (numbers come round again after 9999).
    static std::vector<const LoggedEntry*> documents_numbered(const EntriesLog& log, const std::string& number) {
        std::vector<const LoggedEntry*> found;
        for (const LoggedEntry& e : log.entries()) {
            // The reference is stored padded, hence the trim before an exact comparison. Entries
            // of other programs may bear the same reference and are skipped, as are those that
            // kept no document to print from.
            if (e.head.program == EntryProgram::kInvoiceProduction && e.document && trim_right(e.head.reference) == number) {
                found.push_back(&e);
            }
        }
        return found;
    }

    static std::string kind_of(const LoggedEntry& e) {
        return e.head.kind == EntryKind::kCreditNote ? "CREDIT NOTE" : "INVOICE";
    }

    // `of_number` counts all the documents found, the one shown included, so the extra line
    // appears only from two upwards.
    void show_found(const LoggedEntry& e, std::size_t of_number) {
        console_.print_at(kFoundRow, kLabelColumn,
                          kind_of(e) + " " + trim_right(e.head.reference) + " OF " + date_text_from_number(e.head.date) +
                              "   ACCOUNT " + std::to_string(e.head.account) + " " + trim_right(e.head.account_name));
        const std::string total = console_.money(e.head.gross);
        // The formatted amount may begin with blanks; they are cut so that the figure follows
        // "TOTAL " directly.
        console_.print_at(kFoundRow + 1, kLabelColumn, "TOTAL " + total.substr(total.find_first_not_of(' ')));
        if (of_number > 1) {
            console_.print_at(kFoundRow + 2, kLabelColumn,
                              "THE LATEST OF " + std::to_string(of_number) + " DOCUMENTS OF THAT NUMBER");
        }
    }

    void show(const std::string& message) {
        // The row is cleared first, or a shorter message would leave the tail of a longer one
        // behind it.
        console_.print(console_.clear_line_at(kMessageRow, 1));
        console_.print_at(kMessageRow, kLabelColumn, message);
    }

    Console& console_;
    // form_ is built from books_ and settings_, and members are initialised in the order declared
    // here, so it must stay below both.
    Station& station_;
    InvoiceBooks books_;
    PrintSettings settings_;
    InvoiceForm form_;
};

}  // namespace

std::string invoice_reprint(Station& station) {
    return started(station, [&](Console& console) -> std::string {
        printer_warning(console);
        return Reprint(console, station).run();
    });
}

}  // namespace daybook
