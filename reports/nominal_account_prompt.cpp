/*
 * Turns what was typed at an account question into an account number, stepping on from the
 * caller's last account on Enter and refusing what is not an account.
 */
#include "reports/nominal_account_prompt.h"

#include "core/money.h"
#include "core/number_text.h"

namespace daybook {

Answer<int> nominal_account_answer(Console& console, const NominalBooks& books, const std::string& typed,
                                   int last, const SteppedAccountSpot& shown) {
    if (typed.empty()) {
        const int next = books.account_after(last);
        console.print_at(shown.row, shown.column,
                         number_text_single(static_cast<float>(next)) + std::string(shown.after));
        return Answer<int>::accept(next);
    }
    // Checked before stoi, which throws on text that does not begin with a number.
    if (!check_digits(typed)) return Answer<int>::refuse();
    const int account = std::stoi(typed);
    if (account < 1 || account > books.account_count()) return Answer<int>::refuse();
    return Answer<int>::accept(account);
}

}  // namespace daybook
