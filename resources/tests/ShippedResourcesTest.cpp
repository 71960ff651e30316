// The resource tree as it ships, laid into a device by the script the
// emulator uses, and read the way the programs read it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <utility>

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

// A device with the shipped tree laid and its keyboard skin read.
struct ShippedSkin {
    ShippedSkin() : ready(lay(device) && skin.Init(u"good_skin.xml")) {}
    device::TestDevice device;
    MySkin skin;
    bool ready;
};

}  // namespace

TEST(ShippedResources, EveryLayoutFillsTheSkinsCharacterRows) {
    ShippedSkin shipped;
    ASSERT_TRUE(shipped.ready);
    MySkin& skin = shipped.skin;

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
    ShippedSkin shipped;
    ASSERT_TRUE(shipped.ready);
    MySkin& skin = shipped.skin;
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
    // and without shift, and those of both pages of the extra mode, which
    // every layout shares.
    ASSERT_TRUE(skin.extra_layout2.has_value());
    const auto typed_by = [&skin](const MyLayout& layout) {
        std::u16string keys;
        for (std::size_t r = 0; r < 3; ++r) {
            const MyLayout* const sources[] = {&layout, &skin.extra_layout, &*skin.extra_layout2};
            for (const MyLayout* source : sources) {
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

TEST(ShippedResources, TheExtraPagesKeepThePunctuationAndSymbolsOnKeys) {
    ShippedSkin shipped;
    ASSERT_TRUE(shipped.ready);
    MySkin& skin = shipped.skin;
    ASSERT_GE(skin.key_rows.size(), 3u);
    ASSERT_TRUE(skin.extra_layout2.has_value());

    // Every character of a page sits on a key of its row, and both pages
    // carry the arrow glyphs where the arrow cluster is.
    const std::pair<std::size_t, std::size_t> cluster[] = {{1, 5}, {2, 4}, {2, 5}, {2, 6}};
    const char16_t arrows[] = {u'\u2191', u'\u2190', u'\u2193', u'\u2192'};
    std::u16string first_page;
    for (const MyLayout* page : {&skin.extra_layout, &*skin.extra_layout2}) {
        ASSERT_GE(page->rows.size(), 3u);
        for (std::size_t r = 0; r < page->rows.size(); ++r) {
            const std::size_t keys = r < skin.key_rows.size() ? skin.key_rows[r].size() : 0;
            EXPECT_LE(page->rows[r].size(), keys) << r;
            EXPECT_LE(page->shifted_rows[r].size(), keys) << r;
        }
        for (std::size_t i = 0; i < std::size(cluster); ++i) {
            const auto [r, c] = cluster[i];
            EXPECT_EQ(page->rows[r].substr(c, 1), std::u16string(1, arrows[i]));
            EXPECT_EQ(page->shifted_rows[r].substr(c, 1), std::u16string(1, arrows[i]));
        }
    }
    for (std::size_t r = 0; r < 3; ++r) {
        first_page += skin.extra_layout.rows[r] + skin.extra_layout.shifted_rows[r];
    }
    // The digits, the punctuation that several layouts leave to the extra
    // mode, and the programmer's symbols are on the first page.
    std::u16string missing;
    for (const char16_t c :
         std::u16string_view(u"0123456789.,:;?!'\"/-_=+*&%$#@^~`|\\()[]{}<>«»¿¡€£")) {
        if (first_page.find(c) == std::u16string::npos) {
            missing += c;
        }
    }
    EXPECT_EQ(missing, u"");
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
