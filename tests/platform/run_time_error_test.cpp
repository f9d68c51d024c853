// A run-time error carries its code, its subject and the source line that
// raised it.
#include <gtest/gtest.h>

#include "platform/run_time_error.h"

namespace daybook {
namespace {

TEST(RunTimeError, KnowsTheLineAndFileThatRaisedIt) {
    const int line = __LINE__ + 1;
    const RunTimeError error(kFileNotFound, "C:VAT");
    EXPECT_EQ(error.line(), line);
    EXPECT_EQ(error.source_file(), "platform/run_time_error_test.cpp");
    EXPECT_EQ(error.code(), kFileNotFound);
    EXPECT_EQ(std::string(error.what()), "File not found (error 53): C:VAT");

    const RunTimeError copy = error;   // caught and thrown on, it keeps them
    EXPECT_EQ(copy.line(), line);
    EXPECT_EQ(copy.source_file(), error.source_file());
}

}  // namespace
}  // namespace daybook
