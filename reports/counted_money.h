// Money texts for a screen or a report that rings the bell for each
// SIZE ERROR it shows: the line builders stay pure and count, the program
// rings.
#pragma once
#include <string>

#include "core/money.h"

namespace daybook {

class CountedMoney {
public:
    explicit CountedMoney(double limit = kMoneyLimit) : limit_(limit) {}

    // format_money at this program's limit.
    std::string plain(double amount);
    // format_money_signed with the given table.
    std::string with_suffix(double amount, const SignSuffix& suffix = kDefaultSignSuffix);
    int size_errors() const { return size_errors_; }

private:
    double limit_;
    int size_errors_ = 0;
};

}  // namespace daybook
