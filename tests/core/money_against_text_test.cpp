// format_money and round_money in whole pence against the suite's money
// rule (add 0.004 to the magnitude, cut after the second decimal, show in 10
// characters) carried out literally on STR$'s decimal text
// (number_text_single and number_text_double): the same text for every
// amount, and round_money the value of that text (of the whole of it, where
// the shown text is cut to 10 characters or is "SIZE ERROR"). The amounts
// are the edges of every step and a wide spread of typed, computed and
// arbitrary doubles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/money.h"
#include "core/number_text.h"

namespace daybook {
namespace {

// Steps 3 to 9 through the text, without the 10-character cut.
std::string uncut_text_through_str(double amount, MoneyStyle style) {
    double a = std::fabs(amount);
    if (style == MoneyStyle::kStandard) a += 0.004;
    const bool small = !(a > 100);
    std::string text;
    float single_magnitude = 0;
    if (!small) {
        text = number_text_double(a);
    } else {
        const double biased = style == MoneyStyle::kStandard ? a : a + 0.001;
        const float s = static_cast<float>(biased) * static_cast<float>(amount < 0 ? -1 : 1);
        single_magnitude = std::fabs(s);
        text = number_text_single(single_magnitude);
    }
    text.erase(0, 1);
    if (small && single_magnitude < 0.009f) return "0.00";
    if (text.find_first_of("ED") != std::string::npos) return "0.00";
    std::size_t point = text.find('.');
    if (point == std::string::npos) return text + ".00";
    if (point == 0) {
        text.insert(0, "0");
        point = 1;
    }
    const std::size_t after = std::min<std::size_t>(2, text.size() - point - 1);
    return text.substr(0, point + 3) + std::string(2 - after, '0');
}

std::string format_through_str(double amount, MoneyStyle style, double limit) {
    if (std::fabs(amount) >= limit) return std::string(kSizeError);
    const std::string text = uncut_text_through_str(amount, style);
    if (text.size() >= 10) return text.substr(0, 10);
    return std::string(10 - text.size(), ' ') + text;
}

int sign_of(double amount) { return amount < 0 ? -1 : (amount > 0 ? 1 : 0); }

double round_through_str(double amount, MoneyStyle style) {
    return number_value(uncut_text_through_str(amount, style)) * sign_of(amount);
}

// The whole pence the text shows, read off its digits.
long long pence_through_str(double amount) {
    std::string text = uncut_text_through_str(amount, MoneyStyle::kStandard);
    text.erase(text.find('.'), 1);
    return std::stoll(text) * sign_of(amount);
}

// Amounts at the edges of each step: whole pence, and pence with the
// thousandths that decide the 0.004 (and the unbiased 0.001), near 100, near
// the exponent forms below 0.1, near 10,000,000 and 100,000,000.
std::vector<double> edge_amounts() {
    std::vector<double> out;
    const double offsets[] = {0, 0.001, 0.004, 0.0049, 0.005, 0.0051, 0.006, 0.0099, -0.001, -0.004, -0.005, -0.006};
    const double bases[] = {0, 0.01, 0.05, 0.09, 0.1, 0.99, 1, 1.005, 2.675, 9.995, 10, 12.34, 99.99, 99.995,
                            99.996, 100, 100.005, 1000, 1234.56, 99999.99, 999999.99, 1e6, 9999999.99, 1e7,
                            12345678.9, 99999999.99, 1e8, 123456789.01, 1e12, 9e13};
    for (double base : bases) {
        for (double offset : offsets) out.push_back(base + offset);
    }
    for (long pence = 0; pence <= 20000; ++pence) out.push_back(static_cast<double>(pence) / 100.0);
    for (long tenth_mils = 0; tenth_mils <= 2000; ++tenth_mils) out.push_back(static_cast<double>(tenth_mils) / 100000.0);
    for (double x = 99.9; x <= 100.1; x += 0.0001) out.push_back(x);
    // Within a millionth of a penny of the point where the shown pence
    // change (and a few steps of the last bit around it), for both
    // styles: where the digits' rounding and the product's decide.
    for (double pence : {10.0, 999.0, 1000.0, 12345.0, 99999.0, 123456789.0, 999999999.0, 1e9}) {
        for (double shift : {0.0, -0.004, -0.001}) {
            const double at = pence / 100 + shift;
            for (double fraction : {1e-13, 1e-11, 1e-9, 3e-9, 1e-8, 1e-7}) {
                out.push_back(at + fraction);
                out.push_back(at - fraction);
            }
            double below = at, above = at;
            for (int step = 0; step < 4; ++step) {
                below = std::nextafter(below, 0.0);
                above = std::nextafter(above, 1e300);
                out.push_back(below);
                out.push_back(above);
            }
        }
    }
    return out;
}

// Computed amounts as postings make them (sums, VAT at 15 and 17.5 per
// cent, pence shares), and arbitrary doubles in every range.
std::vector<double> spread_amounts() {
    std::vector<double> out;
    std::mt19937_64 random(20240601);
    std::uniform_int_distribution<long> pence(0, 999999999);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int n = 0; n < 40000; ++n) {
        const double p = static_cast<double>(pence(random)) / 100.0;
        out.push_back(p);
        out.push_back(p * 0.15);
        out.push_back(p * 0.175);
        out.push_back(p / 3);
        out.push_back(p + 0.1 + 0.2);
    }
    for (int decade = -3; decade <= 13; ++decade) {
        for (int n = 0; n < 4000; ++n) out.push_back(unit(random) * std::pow(10.0, decade));
    }
    for (int n = 0; n < 20000; ++n) {   // any bits at all, kept finite
        std::uint64_t bits = random();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        if (std::isfinite(x)) out.push_back(x);
    }
    return out;
}

TEST(MoneyAgainstText, EveryTextIsTheOneTheStepsGiveThroughStr) {
    const std::vector<std::vector<double>> sets = {edge_amounts(), spread_amounts()};
    long compared = 0;
    for (const auto& amounts : sets) {
        for (double x : amounts) {
            for (double amount : {x, -x}) {
                for (MoneyStyle style : {MoneyStyle::kStandard, MoneyStyle::kUnbiased}) {
                    for (double limit : {kMoneyLimit, kReportMoneyLimit}) {
                        const std::string expected = format_through_str(amount, style, limit);
                        ASSERT_EQ(format_money(amount, style, limit), expected) << std::hexfloat << amount;
                        ++compared;
                    }
                }
            }
        }
    }
    EXPECT_GT(compared, 1000000);
}

TEST(MoneyAgainstText, RoundMoneyIsTheValueOfTheWholeText) {
    const std::vector<std::vector<double>> sets = {edge_amounts(), spread_amounts()};
    for (const auto& amounts : sets) {
        for (double x : amounts) {
            if (!(std::fabs(x) < 9e13)) continue;   // where a double holds every penny
            for (double amount : {x, -x}) {
                for (MoneyStyle style : {MoneyStyle::kStandard, MoneyStyle::kUnbiased}) {
                    ASSERT_EQ(round_money(amount, style), round_through_str(amount, style)) << std::hexfloat << amount;
                }
                ASSERT_EQ(pence_of(amount), pence_through_str(amount)) << std::hexfloat << amount;
            }
        }
    }
}

TEST(MoneyAgainstText, BelowTenMillionRoundMoneyIsTheValueOfTheShownText) {
    for (double x : edge_amounts()) {
        if (!(x < 1e7)) continue;
        for (double amount : {x, -x}) {
            EXPECT_EQ(round_money(amount), number_value(format_money(amount)) * sign_of(amount)) << std::hexfloat << amount;
        }
    }
}

}  // namespace
}  // namespace daybook
