// Reading OFX's elements into a bank statement.
#include "exchange/bank_statement_ofx.h"

#include <map>

#include "exchange/exchange_text.h"
#include "store/bank_statement_records.h"

namespace daybook {

namespace {

// One element as the reader meets it: an aggregate opened or closed, or an
// element with its value.
struct OfxEvent {
    // An element with its value is one kValue event whether or not it has a closing tag.
    // `<NAME>SHOP` gives just that; `<NAME>SHOP</NAME>` gives a kClose for NAME as well, which the
    // statement reader ignores.
    enum class Kind { kOpen, kClose, kValue } kind = Kind::kOpen;
    std::string name;
    std::string value;
    int line = 0;
};

// Without white space (blanks, tabs, line ends) at either end.
std::string stripped(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return "";
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// Changes the letters a to z only, so that element names can be compared in capitals whatever the
// file uses.
std::string upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// The text of a value with its character references and the five named
// entities replaced.
std::string entities_replaced(std::string_view text) {
    static const std::pair<std::string_view, std::string_view> kNamed[] = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\u00A0"}};
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t end = text[i] == '&' ? text.find(';', i) : std::string_view::npos;
        // An ampersand with no semicolon within the next ten characters is ordinary text, as in
        // "R&D DEPT", and is copied as it stands.
        if (end == std::string_view::npos || end - i > 10) {
            out += text[i];
            continue;
        }
        const std::string_view name = text.substr(i + 1, end - i - 1);
        bool replaced = false;
        if (name.starts_with('#') && name.size() > 1) {
            // Both `&#163;` and `&#xA3;` give 163, the pound sign: the first is read in base 10
            // after the #, the second in base 16 after the x.
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string digits(name.substr(hex ? 2 : 1));
            char* stop = nullptr;
            const long code = std::strtol(digits.c_str(), &stop, hex ? 16 : 10);
            // The number must use up all the digits and lie between 1 and the highest Unicode code
            // point; otherwise the reference is left as text.
            if (!digits.empty() && *stop == '\0' && code > 0 && code <= 0x10FFFF) {
                append_utf8(out, static_cast<char32_t>(code));
                replaced = true;
            }
        } else {
            for (const auto& [entity, character] : kNamed) {
                if (name == entity) {
                    out += character;
                    replaced = true;
                }
            }
        }
        // For an unknown name only the ampersand is copied here, and the scan goes on with the
        // next character, so `&foo;` comes out unchanged.
        if (!replaced) {
            out += text[i];
            continue;
        }
        // Moves to the semicolon, and the loop steps past it. Replaced text is not scanned again:
        // `&amp;lt;` becomes `&lt;` and not a less-than sign.
        i = end;
    }
    return out;
}

// The elements of the file in order. Version 1's header, processing
// instructions and comments are passed over.
std::vector<OfxEvent> ofx_events(const std::string& text) {
    std::vector<OfxEvent> events;
    int line = 1;
    std::size_t counted = 0;
    // Counts line ends onward from where the last call stopped, so the whole file is counted once.
    // It must be called with positions that never go back.
    const auto line_at = [&](std::size_t at) {
        for (; counted < at; ++counted) line += text[counted] == '\n';
        return line;
    };
    // Starting at the first tag is what passes over version 1's header, which is plain text in
    // front of it.
    std::size_t at = text.find('<');
    while (at != std::string::npos) {
        const std::size_t close = text.find('>', at);
        if (close == std::string::npos) break;
        const std::string tag = text.substr(at + 1, close - at - 1);
        const std::size_t next = text.find('<', close);
        if (tag.starts_with('?') || tag.starts_with('!')) {
            at = text.find('<', close);
            continue;
        }
        OfxEvent event;
        event.line = line_at(at);
        if (tag.starts_with('/')) {
            event.kind = OfxEvent::Kind::kClose;
            event.name = upper(stripped(tag.substr(1)));
        } else {
            event.name = upper(stripped(tag.substr(0, tag.find_first_of(" \t\r\n"))));
            // A value runs up to the next tag of whatever kind, since version 1 elements need no
            // closing tag. At the end of the file it takes all that is left.
            const std::string value = stripped(std::string_view(text).substr(close + 1, next == std::string::npos ? next : next - close - 1));
            // An empty element such as `<MEMO></MEMO>` has no text to show that it is a value, so
            // the closing tag straight after it is what tells it from an aggregate.
            const bool closed_at_once = next != std::string::npos && text.compare(next, 2 + event.name.size(), "</" + event.name) == 0;
            if (!value.empty() || closed_at_once) {
                event.kind = OfxEvent::Kind::kValue;
                event.value = entities_replaced(value);
            }
        }
        events.push_back(std::move(event));
        at = next;
    }
    return events;
}

// A transaction's elements by name, and the line it starts on.
struct OfxTransaction {
    int line = 0;
    std::map<std::string, std::string> values;
    // An element the transaction does not have reads as empty text, so the checks treat missing
    // and blank alike.
    std::string operator[](const std::string& name) const {
        const auto found = values.find(name);
        return found == values.end() ? "" : found->second;
    }
};

std::optional<double> ofx_amount(std::string value) {
    // OFX allows a comma for the decimal point, and has no thousands separators.
    if (value.find('.') == std::string::npos) {
        // "12,50" becomes "12.50". In "1,234.50" the point is there already, so the comma stays
        // and the amount is refused below; "1,234,50" is refused for its second comma.
        if (const std::size_t comma = value.find(','); comma != std::string::npos) value[comma] = '.';
    }
    if (value.find(',') != std::string::npos) return std::nullopt;
    return bank_amount(value);
}

// Turns the events into a statement in one pass. It keeps track only of whether a transaction or
// the ledger balance is open, and ignores other aggregates. The statement builds up in a member,
// so a reader serves for one file.
class OfxStatementReader {
public:
    OfxStatementReader(ImportReport& report) : report_(report) {}

    BankFileStatement read(const std::vector<OfxEvent>& events) {
        statement_.source = StatementLine::kFromOfx;
        std::optional<OfxTransaction> open;
        bool in_ledger_balance = false;
        int statements = 0;
        std::map<std::string, std::string> balance;
        for (const OfxEvent& e : events) {
            if (e.kind == OfxEvent::Kind::kOpen) {
                if (e.name == "STMTRS" || e.name == "CCSTMTRS") ++statements;
                if (e.name == "STMTTRN") {
                    // A new transaction ends one still open, so a missing closing tag does not run
                    // two together.
                    if (open) take(*open);
                    open = OfxTransaction{e.line, {}};
                }
                if (e.name == "LEDGERBAL") in_ledger_balance = true;
            } else if (e.kind == OfxEvent::Kind::kClose) {
                // The end of the transaction list also ends an open transaction; otherwise the
                // ledger balance after it would be read as part of that transaction.
                if (open && (e.name == "STMTTRN" || e.name == "BANKTRANLIST")) {
                    take(*open);
                    open.reset();
                }
                if (e.name == "LEDGERBAL") in_ledger_balance = false;
            } else if (open) {
                // emplace keeps the first value of a name, so a repeated element inside the
                // transaction does not replace the earlier one.
                open->values.emplace(e.name, e.value);
            } else if (in_ledger_balance) {
                balance.emplace(e.name, e.value);
            }
        }
        // Takes a transaction still open when the events run out.
        if (open) take(*open);
        if (statements == 0) report_.problems.push_back({0, "no statement in the file (no STMTRS or CCSTMTRS element)"});
        // The lines of all the accounts have gone into one statement by now; this problem keeps
        // them from being imported as one account's.
        if (statements > 1) {
            report_.problems.push_back({0, "the file holds the statements of " + std::to_string(statements) +
                                               " accounts: download one account's statement at a time"});
        }
        ledger_balance(balance);
        return statement_;
    }

private:
    void refuse(int line, const std::string& reason) { report_.problems.push_back({line, reason}); }

    void take(const OfxTransaction& t) {
        // The count of problems beforehand shows at the end whether this transaction added any.
        // All its elements are checked first, so each fault is listed, and the line is kept only
        // if there were none.
        const std::size_t problems = report_.problems.size();
        BankFileLine line;
        line.line = t.line;
        const std::string posted = t["DTPOSTED"];
        if (const std::optional<float> d = bank_date(posted)) line.date = *d;
        else refuse(t.line, "DTPOSTED: " + (posted.empty() ? std::string("missing") : "\"" + posted + "\" is not a date"));
        const std::string amount = t["TRNAMT"];
        if (const std::optional<double> a = ofx_amount(amount)) line.amount = *a;
        else refuse(t.line, "TRNAMT: " + (amount.empty() ? std::string("missing") : "\"" + amount + "\" is not an amount"));
        std::string description = t["NAME"];
        const std::string memo = t["MEMO"];
        // A name of "CARD PAYMENT" with a memo of "REF 12" gives "CARD PAYMENT REF 12". A memo
        // that only repeats the name is not added, and one without a name stands alone.
        if (description.empty()) description = memo;
        else if (!memo.empty() && memo != description) description += " " + memo;
        line.description = text(t.line, "NAME", description, StatementLine::kDescription.width);
        // The cheque number is preferred, with the bank's reference number used only when there is
        // none.
        line.reference = text(t.line, "CHECKNUM", t["CHECKNUM"].empty() ? t["REFNUM"] : t["CHECKNUM"],
                              StatementLine::kReference.width);
        const std::string id = t["FITID"];
        // An id that is too long is refused rather than shortened, as in the CSV reader, because
        // lines already filed are recognised by it.
        if (id.size() > StatementLine::kBankId.width) {
            refuse(t.line, "FITID: " + std::to_string(id.size()) + " characters, at most " +
                               std::to_string(StatementLine::kBankId.width));
        } else {
            line.bank_id = text(t.line, "FITID", id, StatementLine::kBankId.width);
        }
        if (report_.problems.size() == problems) statement_.lines.push_back(std::move(line));
    }

    // Returns empty text after a refusal so that take can go on to the other elements.
    std::string text(int line, const std::string& element, const std::string& value, std::size_t width) {
        std::string why;
        const std::optional<std::string> held = bank_text(value, width, why);
        if (!held) refuse(line, element + ": " + why);
        return held.value_or("");
    }

    void ledger_balance(const std::map<std::string, std::string>& balance) {
        // A file with no ledger balance is not at fault: the closing balance stays unset and the
        // import asks for an opening balance. One that is there but cannot be read is a problem
        // and stops the import.
        if (balance.empty()) return;
        const auto value = [&](const char* name) {
            const auto found = balance.find(name);
            return found == balance.end() ? std::string() : found->second;
        };
        const std::optional<double> amount = ofx_amount(value("BALAMT"));
        const std::optional<float> date = bank_date(value("DTASOF"));
        if (!amount || !date) {
            refuse(0, "LEDGERBAL: the ledger balance \"" + value("BALAMT") + "\" at \"" + value("DTASOF") +
                          "\" is not an amount at a date");
            return;
        }
        statement_.closing_balance = amount;
        statement_.closing_date = *date;
    }

    ImportReport& report_;
    BankFileStatement statement_;
};

}  // namespace

// Version 1 files start with their OFXHEADER line. Later ones are XML, and since other XML also
// starts with a tag, the OFX element must be found as well. A byte order mark and leading white
// space are passed over first; anything else is read as CSV.
bool looks_like_ofx(std::string_view bytes) {
    std::string_view text = bytes;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return false;
    text.remove_prefix(first);
    if (text.starts_with("OFXHEADER")) return true;
    return text.starts_with("<") && (text.find("<OFX>") != std::string_view::npos || text.find("<ofx>") != std::string_view::npos);
}

// A file whose bytes cannot be read in the encoding returns an empty statement with the problem in
// the report, so the caller must look at the report before the lines.
BankFileStatement read_ofx_statement(std::string_view bytes, FileEncoding encoding, ImportReport& report) {
    const Utf8File file = utf8_file(bytes, encoding);
    if (!file.ok()) {
        report.problems.push_back({file.problem_line, file.problem});
        return {};
    }
    // Noted only when the encoding was detected; a caller who asked for Windows-1252 knows it
    // already.
    if (encoding == FileEncoding::kDetect && file.read_as == FileEncoding::kWindows1252)
        report.notes.push_back("the file is not UTF-8: read as Windows-1252");
    return OfxStatementReader(report).read(ofx_events(file.text));
}

}  // namespace daybook
