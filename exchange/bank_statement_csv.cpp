// Reading a bank's CSV statement row by row.
#include "exchange/bank_statement_csv.h"

#include "exchange/csv.h"
#include "exchange/exchange_text.h"
#include "store/bank_statement_records.h"

namespace daybook {

namespace {

// The columns a file must have. Balance, reference and id are read below but not required, so a
// file without them is still taken.
constexpr std::string_view kRequired[] = {"date", "description", "amount"};

// The text of a column, or a problem of the row.
std::string column_text(const ImportRow& row, const std::string& column, std::size_t width, RowCheck& check) {
    // A refused text comes back empty so that the rest of the row is still checked; the refusal
    // itself keeps the row out.
    std::string why;
    const std::optional<std::string> text = bank_text(text_from_spreadsheet(row[column]), width, why);
    if (!text) check.refuse(column + ": " + why);
    return text.value_or("");
}

}  // namespace

// Each field is checked even after an earlier one has failed, so one run lists everything wrong
// with a row. The closing balance is not set here.
BankFileStatement read_csv_statement(std::string_view bytes, FileEncoding encoding, ImportReport& report) {
    BankFileStatement statement;
    statement.source = StatementLine::kFromCsv;
    for (const ImportRow& row : import_rows(bytes, kRequired, report, encoding)) {
        RowCheck check(row, report);
        BankFileLine line;
        line.line = row.line;
        const std::string date = trimmed(row["date"]);
        if (const std::optional<float> d = bank_date(date)) line.date = *d;
        else check.refuse("date: \"" + date + "\" is not a date written YYYY-MM-DD or DD/MM/YYYY (1980 to 2079)");
        const std::string amount = trimmed(row["amount"]);
        if (const std::optional<double> a = bank_amount(amount)) line.amount = *a;
        else check.refuse("amount: \"" + amount + "\" is not an amount of money (money in positive, out negative)");
        const std::string balance = trimmed(row["balance"]);
        // A blank balance stays unset, which is not the same as 0.00: the opening balance is
        // worked out from the first line's balance only where there is one.
        if (!balance.empty()) {
            if (const std::optional<double> b = bank_amount(balance)) line.balance = b;
            else check.refuse("balance: \"" + balance + "\" is not an amount of money");
        }
        line.description = column_text(row, "description", StatementLine::kDescription.width, check);
        line.reference = column_text(row, "reference", StatementLine::kReference.width, check);
        const std::string id = trimmed(row["id"]);
        // The length is tested before the text is converted, so a long id is refused whole. Ids
        // are compared in full to recognise lines already filed, and a shortened one could no
        // longer be relied on for that.
        if (id.size() > StatementLine::kBankId.width) {
            check.refuse("id: " + std::to_string(id.size()) + " characters, at most " +
                         std::to_string(StatementLine::kBankId.width));
        } else {
            line.bank_id = column_text(row, "id", StatementLine::kBankId.width, check);
        }
        // Only a row with no refusal becomes a line; the others live on as problems in the report,
        // which stop the import.
        if (check.sound()) statement.lines.push_back(std::move(line));
    }
    return statement;
}

}  // namespace daybook
