/*
 * Checks that parse_decimal_u32 takes plain digits up to 4294967295 and answers nullopt otherwise.
 */
#include <gtest/gtest.h>

#include <optional>

#include "DecimalNumber.h"

TEST(DecimalNumber, UnsignedThirtyTwoBitReadsTheWholeRangeAndNothingElse) {
    using tess::device::parse_decimal_u32;
    EXPECT_EQ(parse_decimal_u32("0"), 0u);
    EXPECT_EQ(parse_decimal_u32("4294967295"), 4294967295u);
    EXPECT_EQ(parse_decimal_u32("0000000042"), 42u);
    // The eleven-digit string is worth only 1 yet is refused, so length counts as well as value.
    for (const char* bad :
         {"", "4294967296", "9999999999", "00000000001", "-1", "+1", " 1", "1x"}) {
        EXPECT_EQ(parse_decimal_u32(bad), std::nullopt) << bad;
    }
}
