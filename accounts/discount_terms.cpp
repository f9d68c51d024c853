// Loading the discount groups and describing a group's terms.
#include "accounts/discount_terms.h"

#include "core/number_text.h"
#include "core/text.h"
#include "store/company_wide_files.h"

namespace daybook {

namespace {
// Turns the discount table into a text of equal-width codes and two arrays, then looks codes up in
// it and words a group's terms for the screens. Groups are numbered from 1 for callers and from 0
// in storage, with 0 as the answer for no group. Typed codes must pass through
// terms_code_from_answer first, because the lookup compares whole slots, blanks included.
constexpr std::size_t kCodeWidth = DiscountTable::kGroupCodeWidth;

// A number as PRINT shows it: sign place and digits, then a blank.
std::string printed(float value) { return number_text_single(value) + " "; }

std::string settlement_text(const DiscountTerms& terms, int group, std::string_view words) {
    const int days = terms.settlement_days(group);
    // Without a settlement period the caller's text simply ends after the discount.
    if (days == 0) return "";
    return "FOR" + printed(static_cast<float>(days)) + std::string(words);
}
}  // namespace

DiscountTerms::DiscountTerms(const DiscountTable& table) {
    for (std::size_t g = 0; g < kDiscountGroups; ++g) {
        // Every code takes exactly kCodeWidth characters, so group g + 1 starts at g * kCodeWidth;
        // group_of and code_of depend on it.
        codes_ += fixed_text(table.group_codes[g], kCodeWidth);
        days_[g] = table.settlement_days[g];
        // A stored rate of 25000 becomes 2.5 per cent.
        percent_[g] = table.scaled_rates[g] / 10000.0f;
    }
}

int DiscountTerms::group_of(std::string_view code) const {
    if (code.size() != kCodeWidth) return 0;
    for (std::size_t g = 0; g < kDiscountGroups; ++g) {
        // "B    " in the second slot, at offset 5, gives group 2. Five blanks would match an
        // unused slot, so show_terms tests for blank terms before it asks for the group.
        if (std::string_view(codes_).substr(g * kCodeWidth, kCodeWidth) == code) return static_cast<int>(g) + 1;
    }
    return 0;
}

std::string DiscountTerms::codes_in_use() const {
    std::string codes;
    for (int g = 1; g <= static_cast<int>(kDiscountGroups); ++g) {
        const std::string code = trim_right(code_of(g));
        if (!is_blank_terms(code)) codes += (codes.empty() ? "" : " ") + code;
    }
    return codes;
}

DiscountTerms load_discount_terms(FileAccess& files, const CommonArea& common) {
    return DiscountTerms(DiscountTableFile(files, discount_file_name(common.ledger_path)).read());
}

std::string terms_code_from_answer(std::string_view typed) {
    std::string code = fixed_text(typed, kCodeWidth);
    const std::size_t first = code.find_first_not_of(' ');
    if (first == std::string::npos) return code;
    // Padded again after the shift: "   B " has its first character at 3, leaving "B ", which
    // becomes "B    ".
    return fixed_text(std::string_view(code).substr(first), kCodeWidth);
}

bool is_blank_terms(std::string_view code) { return code.find_first_not_of(' ') == std::string_view::npos; }

std::string terms_screen_text(const DiscountTerms& terms, int group) {
    return "    " + printed(terms.discount_percent(group)) + "% DISCOUNT " +
           settlement_text(terms, group, "DAY SETTLEMENT");
}

std::string terms_accepted_text(const DiscountTerms& terms) {
    // Kept to 79 characters, so a long list of codes loses its end and does not run on to the next
    // row.
    return ("TERMS ARE ONE OF THE DISCOUNT GROUPS " + terms.codes_in_use() + ", OR BLANK").substr(0, 79);
}

std::string terms_display_text(const DiscountTerms& terms, int group) {
    return printed(terms.discount_percent(group)) + "% DISC " + settlement_text(terms, group, "DAY STLMNT");
}

}  // namespace daybook
