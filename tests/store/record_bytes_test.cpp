// The 2-byte integers of the records: little-endian two's complement, and a
// value outside 16 bits refused rather than stored as another number.
#include "store/record_bytes.h"

#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "tests/store/hex_fixture.h"

namespace daybook {
namespace {

using testing::to_hex;

TEST(StoredInteger, LittleEndianTwosComplement) {
    const struct {
        int value;
        const char* bytes;
    } cases[] = {{0, "00 00"},     {1, "01 00"},      {57, "39 00"},       {-1, "FF FF"},
                 {8224, "20 20"},  {32767, "FF 7F"},  {-32768, "00 80"},   {-2, "FE FF"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Record r(4, ' ');
        put_le16(r, 1, c.value);
        EXPECT_EQ(to_hex(r), std::string("20 ") + c.bytes + " 20");
        EXPECT_EQ(get_le16(r, 1), c.value);
    }
}

TEST(StoredInteger, AValueOutside16BitsIsOverflow) {
    for (int value : {32768, -32769, 65535, 8224 * 8}) {
        SCOPED_TRACE(value);
        Record r(2, ' ');
        try {
            put_le16(r, 0, value);
            ADD_FAILURE() << "stored";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.code(), kOverflow);
        }
        EXPECT_EQ(r, "  ");   // the record is left as it was
    }
}

}  // namespace
}  // namespace daybook
