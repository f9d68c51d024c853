// The account-number question on top of the one prompt.
#include "ui/prompt.h"

#include "core/money.h"

namespace daybook {

// Padding to the width wipes what is left of a longer refused answer: "12" in a field of 5 is
// written with three blanks after it. A value wider than the field is not cut.
void show_kept_value(Console& console, Spot spot, std::string_view shown) {
    std::string text(shown);
    if (text.size() < static_cast<std::size_t>(spot.width)) text.resize(static_cast<std::size_t>(spot.width), ' ');
    console.print_at(spot.row, spot.column, text);
}

int ask_key(Console& console, int row, int column, std::string_view keys) {
    while (true) {
        console.print(console.cursor(row, column));
        const int key = console.read_key();
        // The range is tested before the cast, since a code above 255 could otherwise shrink to a
        // listed character: 345 would become "Y" (89).
        if (key > 0 && key < 256 && keys.find(static_cast<char>(key)) != std::string_view::npos) return key;
        console.bell();
    }
}

Answer<std::string> ask_one_of(Console& console, Spot spot, std::initializer_list<std::string_view> answers,
                               const AskOptions& options) {
    const std::vector<std::string_view> listed(answers);
    return ask<std::string>(
        console, spot,
        [&listed](const std::string& typed) {
            // The match is exact, so "y" is refused where only "Y" is listed.
            for (std::string_view answer : listed)
                if (typed == answer) return Answer<std::string>::accept(typed);
            return Answer<std::string>::refuse();
        },
        options);
}

Answer<int> ask_account_number(Console& console, Spot spot, const AccountNumberRules& rules,
                               const AskOptions& options) {
    const auto refuse_with = [&](const std::function<std::string(int)>& message, int figure) {
        if (message && rules.show) rules.show(message(figure));
        return Answer<int>::refuse();
    };
    // Runs inside the loop of ask, which rings the bell after each refusal, so a message shown
    // here comes before the bell.
    const std::function<Answer<int>(const std::string&)> parse = [&](const std::string& typed) {
        int account = 0;
        if (typed.empty() && rules.on_enter) {
            // This number skips the digit and range checks below, so on_enter has to keep to them
            // itself; is_free still judges it.
            account = rules.on_enter();
            if (account == 0) return Answer<int>::refuse();
        } else {
            if (!check_digits(typed) || std::stoi(typed) < 1) return Answer<int>::refuse();
            account = std::stoi(typed);
            if (account > rules.capacity) return refuse_with(rules.over_capacity, rules.capacity);
            // With highest 12, account 13 passes only when one past is allowed, and 14 is refused
            // with a message about 12. Capacity was tested first, so its message wins when both
            // limits are passed.
            const int last_allowed = rules.highest + (rules.allow_one_past_highest ? 1 : 0);
            if (account > last_allowed) return refuse_with(rules.over_highest, rules.highest);
        }
        if (rules.is_free && rules.is_free(account)) {
            if (rules.free_account && rules.show) rules.show(rules.free_account(account, typed));
            return Answer<int>::refuse();
        }
        return Answer<int>::accept(account);
    };
    return ask<int>(console, spot, parse, options);
}

}  // namespace daybook
