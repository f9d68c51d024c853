// The date field and the amount display shared by every entry screen.

#include "platform/machine.h"
#include "ui/console.h"

namespace daybook {

Console::DateEntry Console::enter_date(int row, int column) {
    // The six-character field is asked where an eight-character date may
    // still stand from the entry before; its last two characters are blanked
    // so that the field never shows the tail of the old date.
    constexpr int kFieldWidth = 6;
    constexpr int kDateTextWidth = 8;
    print_at(row, column + kFieldWidth, std::string(kDateTextWidth - kFieldWidth, ' '));
    while (true) {
        std::string typed = field_entry_at(row, column, kFieldWidth);
        DateEntry entry;
        if (typed == "E") return {DateEntry::Kind::kEnd, "", 0};
        if (typed == "C") return {DateEntry::Kind::kCancel, "", 0};
        if (typed.empty()) {
            if (last_date_.empty()) last_date_ = common().run_date;
            entry.text = last_date_;
        } else if (typed == "R") {
            entry.text = common().run_date;
        } else {
            DateCheck check = check_date(typed);
            if (!check.valid) {
                bell();
                continue;
            }
            last_date_ = check.text;
            entry.text = check.text;
        }
        print_at(row, column, entry.text);
        entry.number = date_number_from_text(entry.text);
        return entry;
    }
}

namespace {
// What the debug line reports as free memory: the memory the system has
// free, shown in the five places the screen gives it.
long free_memory_for_display() {
    const long long bytes = free_memory_bytes();
    return bytes > 99999 ? 99999 : static_cast<long>(bytes);
}
}  // namespace

std::string Console::money(double amount, MoneyStyle style, double limit) {
    std::string text = format_money(amount, style, limit);
    money_shown(text);
    return text;
}

void Console::money_shown(std::string_view text) {
    if (is_size_error(text.substr(0, kSizeError.size()))) {
        bell();
        return;
    }
    if (debug_) print_at(3, 1, free_memory_text(free_memory_for_display()));
}

void Console::amounts_shown(std::string_view line) {
    for (std::size_t at = line.find(kSizeError); at != std::string_view::npos; at = line.find(kSizeError, at + 1))
        money_shown(kSizeError);
    if (debug_) money_shown("");
}

std::string Console::money_signed(double amount, const SignSuffix& suffix, MoneyStyle style, double limit) {
    return money(amount, style, limit) + sign_suffix_of(amount, suffix);
}

}  // namespace daybook
