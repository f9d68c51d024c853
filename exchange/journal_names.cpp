// Naming the accounts of the journal: the nominal accounts by root and
// group, the two summaries told apart where they share a name, the
// customers and suppliers under their control accounts, and every name
// made unique in hledger's form and in Beancount's.
#include "exchange/journal_names.h"

#include <algorithm>
#include <array>
#include <set>

#include "exchange/account_roots.h"
#include "exchange/exchange_text.h"

namespace daybook {

namespace {

// The CP437 characters of the upper half that are letters or numbers (what
// ledger2beancount keeps in a name): accented Latin letters, ƒ, the Greek
// letters, ª º ⁿ, ½ ¼ ². Every other one is punctuation, a symbol or a line
// of a box.
bool letter_or_number(char32_t cp) {
    if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || (cp >= '0' && cp <= '9');
    if ((cp >= 0xC0 && cp <= 0xFF && cp != 0xD7 && cp != 0xF7) || cp == 0xAA || cp == 0xBA || cp == 0xB5) return true;
    if (cp == 0x192 || (cp >= 0x393 && cp <= 0x3C6) || cp == 0x207F) return true;
    return cp == 0xB2 || cp == 0xBC || cp == 0xBD;
}

char32_t capital_of(char32_t cp) {
    if (cp >= 'a' && cp <= 'z') return cp - 'a' + 'A';
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;
    return cp;
}

// The characters Beancount takes inside a name but not at its start, and
// what a name starting with one starts with instead.
struct FirstCharacter {
    char32_t code_point;
    std::string_view instead;
};
constexpr std::array<FirstCharacter, 6> kNotFirst = {{
    {0xAA, "a"}, {0xBA, "o"}, {0x207F, "n"}, {0xB2, "2"}, {0xBC, "1/4"}, {0xBD, "1/2"},
}};

std::string beancount_part(std::string_view part) {
    std::string out;
    std::size_t at = 0;
    bool first = true;
    while (at < part.size()) {
        std::optional<char32_t> cp = utf8_code_point(part, at);
        if (!cp) {
            ++at;
            cp = U'?';
        }
        char32_t c = *cp;
        if (first) {
            c = capital_of(c);
            if (!letter_or_number(c)) c = 'X';
        } else if (!letter_or_number(c) && c != '-') {
            c = '-';
        }
        append_utf8(out, c);
        first = false;
    }
    return out;
}

// The part of an account name that stands for the account itself: its
// name, or "ACCOUNT 7" when it has none.
std::string own_part(std::string_view stored, int number) {
    std::string part = account_name_part(stored);
    return part.empty() ? "ACCOUNT " + std::to_string(number) : part;
}

// The description of the group (the one-letter category) of a code.
std::string group_description(const PostingTable& table, std::string_view code) {
    if (code.empty()) return "";
    for (const PostingCategory& category : table.categories()) {
        if (category.code == code.substr(0, 1)) return account_name_part(category.description);
    }
    return "";
}

// One account being named: what goes before its own part, its own part,
// what may follow it, and its number for telling it from a namesake.
struct Naming {
    std::string parent;
    std::string part;
    std::string after;
    int number = 0;
    std::string full() const { return parent + ":" + part + after; }
};

// Namesakes, in hledger or in Beancount's form, carry their numbers.
void number_namesakes(std::vector<Naming*>& namings) {
    std::map<std::string, int> uses;
    for (const Naming* n : namings) ++uses[beancount_form(n->full())];
    for (Naming* n : namings) {
        if (uses[beancount_form(n->full())] > 1) n->part += " (" + std::to_string(n->number) + ")";
    }
}

class Namer {
public:
    explicit Namer(const CompanyBooks& books) : books_(books) {}

    JournalNames names() {
        name_nominal();
        for (const LedgerBooksRead* read : {&books_.sales, &books_.purchase}) name_ledger(*read);
        return std::move(names_);
    }

private:
    LedgerNames& of(char ledger) { return ledger == 'S' ? names_.sales : names_.purchase; }

    void name_nominal() {
        std::map<char, std::map<int, Naming>> namings;
        for (const LedgerBooksRead* read : {&books_.sales, &books_.purchase}) {
            if (!read->posting_table && !read->nominal.empty()) {
                names_.warnings.push_back(read->nominal_file + ".TAB is missing, so no account of " + read->nominal_file +
                                          " is placed under a root: they stand under " + std::string(kNotPlaced));
            }
            for (const NominalLedgerAccount& n : read->nominal) {
                if (!exported_nominal(n) && n.number != read->control_account) continue;
                namings[read->ledger][n.number] = nominal_naming(*read, n);
            }
        }
        // The same account in both summaries: each summary's share under it.
        std::set<std::string> sales_forms;
        for (const auto& [number, n] : namings['S']) sales_forms.insert(beancount_form(n.full()));
        std::set<std::string> shared;
        for (const auto& [number, n] : namings['P']) {
            if (sales_forms.count(beancount_form(n.full()))) shared.insert(beancount_form(n.full()));
        }
        std::vector<Naming*> all;
        for (auto& [ledger, accounts] : namings) {
            for (auto& [number, n] : accounts) {
                if (shared.count(beancount_form(n.full()))) n.after = ":" + std::string(daybook_part(ledger));
                all.push_back(&n);
            }
        }
        number_namesakes(all);
        for (const auto& [ledger, accounts] : namings) {
            for (const auto& [number, n] : accounts) of(ledger).nominal[number] = n.full();
        }
    }

    Naming nominal_naming(const LedgerBooksRead& read, const NominalLedgerAccount& n) {
        Naming naming{"", own_part(n.account.name, n.number), "", n.number};
        if (!read.posting_table) {
            naming.parent = std::string(kNotPlaced);
            return naming;
        }
        const std::string code = read.posting_table->account_code(n.number);
        const std::optional<Root> root = root_of(read.ledger, code);
        if (!root) {
            names_.warnings.push_back(read.nominal_file + " account " + std::to_string(n.number) + " " + naming.part +
                                      ": its category \"" + code + "\" in " + read.nominal_file +
                                      ".TAB is not one the journal places under a root; it stands under " +
                                      std::string(kNotPlaced));
            naming.parent = std::string(kNotPlaced);
            return naming;
        }
        naming.parent = std::string(root_name(*root));
        const std::string group = group_description(*read.posting_table, code);
        if (!group.empty()) naming.parent += ":" + group;
        return naming;
    }

    void name_ledger(const LedgerBooksRead& read) {
        LedgerNames& names = of(read.ledger);
        const auto control = names.nominal.find(read.control_account);
        std::string parent;
        if (control != names.nominal.end()) {
            parent = names.contra = control->second;
        } else {
            parent = std::string(read.ledger == 'S' ? kDebtorsParent : kCreditorsParent);
            names.contra = std::string(read.ledger == 'S' ? kSalesContra : kPurchaseContra);
        }
        std::vector<Naming> namings;
        for (const LedgerAccount& a : read.accounts) namings.push_back({parent, own_part(a.name.account_name, a.number), "", a.number});
        std::vector<Naming*> all;
        for (Naming& n : namings) all.push_back(&n);
        number_namesakes(all);
        for (const Naming& n : namings) names.accounts[n.number] = n.full();
    }

    const CompanyBooks& books_;
    JournalNames names_;
};

}  // namespace

std::string account_name_part(std::string_view stored) {
    std::string part;
    for (char c : exported_text(stored)) {
        if (c == ':') c = '-';
        if (c == ' ' && (part.empty() || part.back() == ' ')) continue;
        part += c;
    }
    while (!part.empty() && part.back() == ' ') part.pop_back();
    std::size_t at = 0;
    if (const std::optional<char32_t> first = utf8_code_point(part, at)) {
        for (const FirstCharacter& f : kNotFirst) {
            if (f.code_point == *first) part.replace(0, at, f.instead);
        }
    }
    return part;
}

std::string beancount_form(std::string_view account) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t colon = account.find(':', start);
        out += beancount_part(account.substr(start, colon == std::string_view::npos ? colon : colon - start));
        if (colon == std::string_view::npos) return out;
        out += ':';
        start = colon + 1;
    }
}

std::string_view daybook_part(char ledger) { return ledger == 'S' ? "sales daybook" : "purchase daybook"; }

JournalNames journal_names(const CompanyBooks& books) { return Namer(books).names(); }

}  // namespace daybook
