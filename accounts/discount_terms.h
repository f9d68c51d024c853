// The terms an account can carry: the twelve group codes of the discount
// table (DISCTABL), with each group's discount per cent and settlement
// days, and the texts the account screens show beside a terms code.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "core/common_area.h"
#include "store/file_access.h"
#include "store/stock_records.h"

namespace daybook {

class DiscountTerms {
public:
    DiscountTerms() = default;
    explicit DiscountTerms(const DiscountTable& table);

    // The group (1 to 12) whose 5-character code is exactly `code`; 0 when
    // none is. A code is only ever matched at the start of its own slot, so
    // a text that straddles two codes never finds a group.
    int group_of(std::string_view code) const;
    // Group g's 5-character code.
    std::string code_of(int group) const { return codes_.substr(static_cast<std::size_t>(group - 1) * 5, 5); }
    // The codes in use, blanks trimmed, one blank between them: "A B ... C.W.O",
    // for the messages that say which terms exist.
    std::string codes_in_use() const;
    float discount_percent(int group) const { return percent_[static_cast<std::size_t>(group - 1)]; }
    int settlement_days(int group) const { return days_[static_cast<std::size_t>(group - 1)]; }

private:
    std::string codes_;   // the 12 codes as one 60-character text
    std::array<int, kDiscountGroups> days_{};
    std::array<float, kDiscountGroups> percent_{};
};

// DISCTABL's one record, read and the file closed again.
DiscountTerms load_discount_terms(FileAccess& files, const CommonArea& common);

// A typed terms answer as the screen takes it: padded with blanks to 5 and
// its leading blanks moved to the right (" B" becomes "B    ").
std::string terms_code_from_answer(std::string_view typed);
bool is_blank_terms(std::string_view code);

// What follows the code on the account screen: four blanks, the discount,
// "% DISCOUNT " and, for a settlement period, "FOR", the days and
// "DAY SETTLEMENT". Numbers are shown as the run time prints them: their
// text with its sign place, then a blank ("FOR 30 DAY SETTLEMENT").
std::string terms_screen_text(const DiscountTerms& terms, int group);
// The display program's shorter form: the discount, "% DISC " and "FOR",
// the days and "DAY STLMNT".
std::string terms_display_text(const DiscountTerms& terms, int group);

// What a refused terms answer is told: "TERMS ARE ONE OF THE DISCOUNT
// GROUPS A B ... C.W.O, OR BLANK", cut to fit a row of the screen.
std::string terms_accepted_text(const DiscountTerms& terms);

}  // namespace daybook
