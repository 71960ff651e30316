/*
 * Checks which names is_plain_name() accepts as a single file or folder name.
 */
#include "common/paths/PlainName.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PlainName, RefusesWhatCouldLeadOutOfTheFolder) {
    for (std::u16string_view good :
         {u"english", u"de-CH", u"a.b", u"...", u".x", u"caf\u00e9", u"two words", u"100%"}) {
        EXPECT_TRUE(tess::is_plain_name(good));
    }
    // A percent sign is refused at the start, though "100%" passes. The explicit length 3 keeps
    // the zero unit inside the view.
    for (std::u16string_view bad : std::vector<std::u16string_view>{
             u"", u"..", u"../english", u"a/b", u"a\\b", u"\\abs", u"c:x", u"%program_files%",
             u"%x", u"a\tb", u"a\nb", std::u16string_view(u"a\0b", 3), u"a\x7f", u"a\x85"}) {
        EXPECT_FALSE(tess::is_plain_name(bad)) << std::string(bad.begin(), bad.end());
    }
}
