// The VAT record packed by position, its rates as fractions, and a read and
// rewrite through file access with its lock requests.
#include "store/vat_record.h"

#include <gtest/gtest.h>

#include "tests/store/hex_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/lock_trace.h"

namespace daybook {
namespace {

using testing::from_hex;
using testing::spaces;
using testing::to_hex;

TEST(VatRecord, RatePerCentIsStoredAsAFractionSingle) {
    struct Case {
        double percent;
        std::string bytes;
    };
    // The last stored byte is the binary exponent plus 129: 17.5 per cent is 0.175, or 1.4 times
    // 2^-3, giving 126, which is 7E. Zero is all NUL bytes.
    for (const Case& c : {Case{17.5, from_hex("33 33 33 7E")}, Case{15, from_hex("9A 99 19 7E")},
                          Case{0, from_hex("00 00 00 00")}}) {
        SCOPED_TRACE(c.percent);
        VatRecord v;
        v.rates[0] = VatRecord::rate_from_percent(c.percent);
        const Record r = v.encode();
        EXPECT_EQ(to_hex(r.substr(0, 4)), to_hex(c.bytes));
        EXPECT_EQ(VatRecord::decode(r).rates[0], static_cast<float>(c.percent / 100));
    }
    EXPECT_EQ(VatRecord::rate_from_percent(17.5), 0.175f);
}

TEST(VatRecord, EachCodeHasItsPlaceInEveryRow) {
    // Code i: rate at bytes 4i-3..4i, input at 8i+17..8i+24, output at
    // 8i+65..8i+72 (counted from 1).
    VatRecord v;
    // The codes left at zero between the set ones make a figure packed in a neighbour's place show
    // up as moved bytes.
    v.rates = {0.15f, 0.175f, 0, 0, 0, 0.5f};
    v.inputs = {100, 0, 0, 0, 0, -300};
    v.outputs = {-15, 0, 12.75, 0, 0, 2000.5};
    v.total_input_vat = 1000;
    v.total_output_vat = -15;
    const std::string d0 = std::string(8, '\0');
    const std::string s0 = std::string(4, '\0');
    // Six singles take 24 bytes, two rows of six doubles 96, the totals 16 and the blanks 120: 256
    // bytes in all.
    const std::string expected =
        from_hex("9A 99 19 7E 33 33 33 7E") + s0 + s0 + s0 + from_hex("00 00 00 80") +                      // rates
        from_hex("00 00 00 00 00 00 48 87") + d0 + d0 + d0 + d0 + from_hex("00 00 00 00 00 00 96 89") +  // inputs
        from_hex("00 00 00 00 00 00 F0 84") + d0 + from_hex("00 00 00 00 00 00 4C 84") + d0 + d0 +
        from_hex("00 00 00 00 00 10 7A 8B") +                                                            // outputs
        from_hex("00 00 00 00 00 00 7A 8A") + from_hex("00 00 00 00 00 00 F0 84") +                      // totals
        spaces(120);
    const Record r = v.encode();
    ASSERT_EQ(r.size(), kVatRecordLength);
    EXPECT_EQ(to_hex(r), to_hex(expected));

    // Decodes the literal bytes rather than r, so a mistake shared by encode and decode cannot
    // cancel out.
    const VatRecord back = VatRecord::decode(expected);
    EXPECT_EQ(back.rates, v.rates);
    EXPECT_EQ(back.inputs, v.inputs);
    EXPECT_EQ(back.outputs, v.outputs);
    EXPECT_EQ(back.total_input_vat, 1000);
    EXPECT_EQ(back.total_output_vat, -15);
}

TEST(VatRecord, ARunAddsToTheFileAndCarriesTheRest) {
    testing::TempFolder folder;
    Drives drives(folder.path());
    FileAccess files(drives);
    testing::LockTrace trace(files);
    // A record written elsewhere: an input figure finer than an IEEE double
    // and spare bytes that are not blank.
    Record disk = VatRecord().encode();
    // This is 100 with its lowest fraction bit set. The stored double has 55 fraction bits and an
    // IEEE double 52, so the figure decoded and encoded afresh would come back with a first byte
    // of 00.
    disk.replace(VatRecord::input_offset(2), 8, from_hex("01 00 00 00 00 00 48 87"));
    disk.replace(VatRecord::kSpareOffset, 120, std::string(60, 'S') + std::string(60, '\x01'));
    folder.write("VAT", disk);
    files.open(3, "VAT", kVatRecordLength);

    VatRecord v = read_vat(files, 3);
    // Index 0 is code 1, checked below at output_offset(1): the arrays count from 0, the offset
    // functions from 1.
    v.outputs[0] += -100;
    v.total_output_vat += -15;
    write_vat(files, 3, v);

    const Record after = files.read(3, 1);
    EXPECT_EQ(to_hex(after.substr(VatRecord::output_offset(1), 8)), "00 00 00 00 00 00 C8 87");
    EXPECT_EQ(to_hex(after.substr(VatRecord::kTotalOutputVatOffset, 8)), "00 00 00 00 00 00 F0 84");
    EXPECT_EQ(to_hex(after.substr(VatRecord::input_offset(2), 8)), "01 00 00 00 00 00 48 87");
    // A fresh record encodes blanks here, so these bytes can only match if the rewrite keeps what
    // was on disk.
    EXPECT_EQ(after.substr(VatRecord::kSpareOffset), disk.substr(VatRecord::kSpareOffset));

    // The read and rewrite together make one lock and one unlock request, in that order and both
    // for record 1; the plain read above adds none.
    ASSERT_EQ(trace.requests().size(), 2u);
    EXPECT_EQ(trace.requests()[0].operation, "LR");
    EXPECT_EQ(trace.requests()[0].first, 1);
    EXPECT_EQ(trace.requests()[1].operation, "UR");
    EXPECT_EQ(trace.requests()[1].first, 1);
}

}  // namespace
}  // namespace daybook
