// Names for the cases of a parameterised suite, taken from each case's
// `what` field, so a failure names the case it is about:
//   INSTANTIATE_TEST_SUITE_P(Suite, Test, ::testing::Values(...), NamedByWhat{});
// "account above the ledger" becomes account_above_the_ledger.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace daybook::testing {

// Letters and digits kept; every run of anything else one "_", none at the
// ends. gtest accepts nothing else in a name.
std::string case_name(std::string_view what);

struct NamedByWhat {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return case_name(info.param.what);
    }
};

}  // namespace daybook::testing
