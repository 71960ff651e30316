// The resource tree as it ships, laid into a device by the script the
// emulator uses, and read the way the programs read it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "TestDevice.h"
#include "common/paths/Paths.h"
#include "common/tests/TestFiles.h"
#include "common/text_files/KeyValueFile.h"
#include "resources/layouts/LayoutFiles.h"
#include "resources/layouts/MyLayout.h"
#include "resources/skin/MySkin.h"

using namespace tess;

namespace {

bool lay(const device::TestDevice& device, const std::string& options = "") {
    const std::string command = "'" TESS_SOURCE_DIR "/scripts/lay-device.sh' " + options + " '" +
                                device.root().string() + "'";
    return std::system(command.c_str()) == 0;
}

}  // namespace

TEST(ShippedResources, EveryLayoutFillsTheSkinsCharacterRows) {
    device::TestDevice device;
    ASSERT_TRUE(lay(device));
    MySkin skin;
    ASSERT_TRUE(skin.Init(u"good_skin.xml"));

    // Captions and a character of each, so that a file that was not turned
    // into the device's text shows up as a wrong letter.
    const std::map<std::u16string, std::pair<std::u16string, std::u16string>> expected = {
        {u"english", {u"en", u"@QWERTYUIOP"}}, {u"german", {u"de", u"QWERTZUIOPÜ"}},
        {u"french", {u"fr", u"AZERTYUIOPÈ"}},  {u"spanish", {u"es", u"QWERTYUIOPÁ"}},
        {u"russian", {u"ru", u"ЙЦУКЕНГШЩЗХ"}}, {u"greek", {u"el", u"ΣΕΡΤΥΘΙΟΠΆΈ"}},
        {u"italian", {u"it", u"QWERTYUIOPÈ"}},
    };
    const std::vector<std::u16string> files = find_layout_files();
    ASSERT_EQ(files.size(), expected.size());
    for (const std::u16string& path : files) {
        const std::u16string name = file_title(path);
        ASSERT_EQ(expected.count(name), 1u);
        MyLayout layout;
        layout.Init(name);
        EXPECT_EQ(layout.short_caption, expected.at(name).first);
        ASSERT_EQ(layout.rows.size(), 3u);
        for (std::size_t r = 0; r < 3; ++r) {
            EXPECT_EQ(layout.rows[r].size(), skin.key_rows[r].size()) << r;
            EXPECT_EQ(layout.shifted_rows[r].size(), skin.key_rows[r].size()) << r;
        }
        EXPECT_EQ(layout.shifted_rows[0], expected.at(name).second);
    }
    KeyValueFile active(active_layouts_path());
    EXPECT_EQ(active.table.size(), 3u);
    EXPECT_EQ(active.table.count(u"english"), 1u);
}

TEST(ShippedResources, LayingAgainKeepsTheUsersChoicesUnlessReset) {
    device::TestDevice device;
    ASSERT_TRUE(lay(device));
    test::put_bytes(active_layouts_path(), test::utf16_file(u"greek= \n"));
    test::put_bytes(u"%program_files%/OLMO/Tessarine/resources/lng/lng.ini",
                    test::utf16_file(u"language klingon\n"));
    ASSERT_TRUE(lay(device));
    EXPECT_EQ(test::get_bytes(active_layouts_path()), test::utf16_file(u"greek= \n"));
    EXPECT_EQ(
        KeyValueFile(u"%program_files%/OLMO/Tessarine/resources/lng/lng.ini").get(u"language", u""),
        u"klingon");
    ASSERT_TRUE(lay(device, "--reset"));
    EXPECT_EQ(KeyValueFile(active_layouts_path()).table.count(u"greek"), 0u);
    EXPECT_EQ(
        KeyValueFile(u"%program_files%/OLMO/Tessarine/resources/lng/lng.ini").get(u"language", u""),
        u"english");
}
