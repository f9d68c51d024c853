// Folding wording at its blanks over lines of given widths.
#include <gtest/gtest.h>

#include "core/folded_text.h"

namespace daybook {
namespace {

// The last width repeats for as long as words remain: with {2, 5}, "aa" takes the 2, then "bb cc"
// and "dd ee" are both held to 5. The tail of a cut word leaves its line open, so the "g" of
// "abcdefg" still takes the "h" within 3.
TEST(FoldedText, WordsFillEachLineToItsWidthTheLastWidthServingTheRest) {
    const struct {
        const char* what;
        std::string_view text;
        std::vector<std::size_t> widths;
        std::vector<std::string> lines;
    } cases[] = {
        {"a word that just fits stays", "ab cd ef", {5}, {"ab cd", "ef"}},
        {"one over goes to the next line", "ab cde f", {5}, {"ab", "cde f"}},
        {"widths in turn, then the last again", "aa bb cc dd ee", {2, 5}, {"aa", "bb cc", "dd ee"}},
        {"runs of blanks part words once", "  ab   cd  ", {10}, {"ab cd"}},
        {"a word wider than its line is cut", "abcdefg h", {3}, {"abc", "def", "g h"}},
        {"nothing folds to no lines", "   ", {4}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(folded(c.text, c.widths), c.lines) << c.what;
}

}  // namespace
}  // namespace daybook
