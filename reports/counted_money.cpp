/*
 * Formatting goes through plain even when a suffix is added, so each amount's size error is
 * counted once.
 */
#include "reports/counted_money.h"

namespace daybook {

std::string CountedMoney::plain(double amount) {
    std::string text = format_money(amount, MoneyStyle::kStandard, limit_);
    if (is_size_error(text)) ++size_errors_;
    return text;
}

std::string CountedMoney::with_suffix(double amount, const SignSuffix& suffix) {
    return plain(amount) + sign_suffix_of(amount, suffix);
}

}  // namespace daybook
