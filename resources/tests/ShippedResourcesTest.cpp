// The resource tree as it ships, laid into a device by the script the
// emulator uses, and read the way the programs read it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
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

TEST(ShippedResources, EveryLayoutCarriesItsLanguagesWholeAlphabet) {
    device::TestDevice device;
    ASSERT_TRUE(lay(device));
    MySkin skin;
    ASSERT_TRUE(skin.Init(u"good_skin.xml"));
    ASSERT_GE(skin.key_rows.size(), 3u);

    // Small letters and capitals; letters without a capital of their own
    // (the sharp s, iota and upsilon with dialytika and tonos) only small.
    const struct {
        const char16_t* layout;
        const char16_t* small;
        const char16_t* capital;
    } alphabets[] = {
        {u"english", u"abcdefghijklmnopqrstuvwxyz", u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {u"german", u"abcdefghijklmnopqrstuvwxyzäöüß", u"ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ"},
        {u"french", u"abcdefghijklmnopqrstuvwxyzàâæçéèêëîïôœùûüÿ",
         u"ABCDEFGHIJKLMNOPQRSTUVWXYZÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸ"},
        {u"spanish", u"abcdefghijklmnñopqrstuvwxyzáéíóúü", u"ABCDEFGHIJKLMNÑOPQRSTUVWXYZÁÉÍÓÚÜ"},
        {u"italian", u"abcdefghijklmnopqrstuvwxyzàèéìòù", u"ABCDEFGHIJKLMNOPQRSTUVWXYZÀÈÉÌÒÙ"},
        {u"greek", u"αβγδεζηθικλμνξοπρσςτυφχψωάέήίόύώϊϋΐΰ", u"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩΆΈΉΊΌΎΏΪΫ"},
        {u"russian", u"абвгдеёжзийклмнопрстуфхцчшщъыьэюя", u"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
    };
    // What the keys of the three character rows type: the layout's rows with
    // and without shift, and the extra mode's, which every layout shares.
    const auto typed_by = [&skin](const MyLayout& layout) {
        std::u16string keys;
        for (std::size_t r = 0; r < 3; ++r) {
            for (const MyLayout* source :
                 {&layout, static_cast<const MyLayout*>(&skin.extra_layout)}) {
                for (const auto* lines : {&source->rows, &source->shifted_rows}) {
                    if (r < lines->size()) {
                        keys += (*lines)[r].substr(0, skin.key_rows[r].size());
                    }
                }
            }
        }
        return keys;
    };
    EXPECT_EQ(find_layout_files().size(), std::size(alphabets));
    for (const auto& alphabet : alphabets) {
        SCOPED_TRACE(
            std::string(alphabet.layout,
                        alphabet.layout + std::char_traits<char16_t>::length(alphabet.layout))
                .c_str());
        MyLayout layout;
        layout.Init(alphabet.layout);
        ASSERT_TRUE(layout.valid);
        const std::u16string keys = typed_by(layout);
        std::u16string missing;
        for (const char16_t* letters : {alphabet.small, alphabet.capital}) {
            for (const char16_t* c = letters; *c != 0; ++c) {
                if (keys.find(*c) == std::u16string::npos) {
                    missing += *c;
                }
            }
        }
        EXPECT_EQ(missing, u"");
    }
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
    // The choice is not shipped: the settings program's first start makes it.
    EXPECT_FALSE(test::get_bytes(u"%program_files%/OLMO/Tessarine/resources/lng/lng.ini"));
}
