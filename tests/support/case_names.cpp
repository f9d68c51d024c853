/*
 * Joins the runs of letters and digits in a text with single underscores.
 */
#include "tests/support/case_names.h"

#include <cctype>

namespace daybook::testing {

std::string case_name(std::string_view what) {
    std::string name;
    bool gap = false;
    for (char c : what) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            // Written only before a kept character: " 5%, x!" gives "5_x".
            if (gap && !name.empty()) name += '_';
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name;
}

}  // namespace daybook::testing
