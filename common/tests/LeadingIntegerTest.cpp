/*
 * Runs read_leading_int32 from position 0 over a table of texts and checks the number it gives and
 * where it leaves the position.
 */
#include "common/text_files/LeadingInteger.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

TEST(LeadingInteger, ReadsSpaceSignAndDigitsUpToTheFirstOtherCharacter) {
    struct Case {
        std::u16string text;
        std::optional<int32_t> value;
        // Checked just for texts that give a number: three blanks and "-17" make the second case
        // end at 6.
        std::size_t end;
    } cases[] = {
        {u"42", 42, 2},
        {u" \t\n-17px", -17, 6},
        {u"+0009 3", 9, 5},
        {u"2147483647", 2147483647, 10},
        {u"-2147483648", -2147483647 - 1, 11},
        {u"2147483648", std::nullopt, 0},
        {u"-99999999999", std::nullopt, 0},
        {u"", std::nullopt, 0},
        {u"  -", std::nullopt, 0},
        {u"x1", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        std::size_t pos = 0;
        EXPECT_EQ(tess::read_leading_int32(c.text, pos), c.value);
        if (c.value) {
            EXPECT_EQ(pos, c.end);
        }
    }
}
