/*
 * Checks the listing of keyboard layouts, the choice of the active one and the reading of a single
 * layout file, all through files in a simulated device's layout folder. A .lay file holds a
 * layout, and the keys of layouts.ini name the active ones. Listing and MyLayout::Init may also
 * write: they create a default English file or rewrite layouts.ini when nothing usable is there.
 * Tests therefore compare file bytes as well as results.
 */
#include <gtest/gtest.h>

#include "TestDevice.h"
#include "common/paths/AppPaths.h"
#include "common/tests/TestFiles.h"
#include "common/text_files/KeyValueFile.h"
#include "resources/layouts/LayoutChoice.h"
#include "resources/layouts/LayoutFiles.h"
#include "resources/layouts/LayoutListing.h"
#include "resources/layouts/MyLayout.h"

using namespace tess;
using Rows = std::vector<std::u16string>;

namespace {

// The exact bytes expected when the default English layout is created, compared whole, so a change
// to the default text has to be made here too.
const std::string english_file =
    test::utf16_file(u"short en\nline1 @qwertyuiop\nline2 /asdfghjkl'\nline3 !?zxcvbnm,.\n");
const std::string english_active = test::utf16_file(u"english= \n");

class LayoutDevice {
  public:
    LayoutDevice() { test::make_folder(layouts_folder()); }
    void put(const std::u16string& file, const std::u16string& text) {
        test::put_bytes(layouts_folder() + file, test::utf16_file(text));
    }
    std::optional<std::string> get(const std::u16string& file) {
        return test::get_bytes(layouts_folder() + file);
    }

  private:
    device::TestDevice device_;
};

// Puts entries in name order, so that the comparisons and the indexes list[0] and list[1] don't
// depend on the order in which the folder is read.
std::vector<LayoutEntry> sorted(std::vector<LayoutEntry> list) {
    std::sort(list.begin(), list.end(),
              [](const LayoutEntry& a, const LayoutEntry& b) { return a.name < b.name; });
    return list;
}

}  // namespace

TEST(LayoutListing, EmptyFolderGetsTheDefaultEnglishLayout) {
    LayoutDevice device;
    EXPECT_EQ(list_layouts(), (std::vector<LayoutEntry>{{u"english", true}}));
    EXPECT_EQ(device.get(u"english.lay"), english_file);
    EXPECT_EQ(device.get(u"layouts.ini"), english_active);
    // Listed again, the file that is now there is the one entry.
    EXPECT_EQ(list_layouts(), (std::vector<LayoutEntry>{{u"english", true}}));

    MyLayout layout;
    EXPECT_TRUE(layout.Init(u"english"));
    EXPECT_TRUE(layout.valid);
    EXPECT_EQ(layout.short_caption, u"en");
    EXPECT_EQ(layout.rows, (Rows{u"@qwertyuiop", u"/asdfghjkl'", u"!?zxcvbnm,."}));
    // Letters get their capitals under shift, while characters without case, such as @ and the
    // comma, stay as they are.
    EXPECT_EQ(layout.shifted_rows, (Rows{u"@QWERTYUIOP", u"/ASDFGHJKL'", u"!?ZXCVBNM,."}));
}

TEST(LayoutListing, NamesInLowerCaseAndAnyCaseOfEnglishCounts) {
    LayoutDevice device;
    device.put(u"English.lay", u"short EN\n");
    device.put(u"Deutsch.LAY", u"short de\n");
    // Neither temporary file counts: the names end in .tmp, so one adds no second deutsch entry
    // and the other doesn't make deutsch active.
    device.put(u"layouts.ini.77.tmp", u"deutsch= \n");
    device.put(u"deutsch.lay.77.tmp", u"short half-writ");
    EXPECT_EQ(sorted(list_layouts()),
              (std::vector<LayoutEntry>{{u"deutsch", false}, {u"english", true}}));
    EXPECT_EQ(device.get(u"English.lay"), test::utf16_file(u"short EN\n"));
    EXPECT_EQ(device.get(u"layouts.ini"), english_active);

    // Both lines name the same layout once case is ignored. An active layout is now given, so the
    // fallback to English doesn't apply.
    device.put(u"layouts.ini", u"Deutsch= \ndeutsch= \n");
    EXPECT_EQ(sorted(list_layouts()),
              (std::vector<LayoutEntry>{{u"deutsch", true}, {u"english", false}}));
}

TEST(LayoutListing, UntickingEverythingFallsBackToEnglish) {
    LayoutDevice device;
    device.put(u"english.lay", u"short en\n");
    device.put(u"greek.lay", u"short el\n");
    std::vector<LayoutEntry> list = sorted(list_layouts());
    // Sorted, list[0] is english, already active by the fallback, and list[1] is greek; ticking
    // greek therefore writes both names.
    list[1].active = true;
    ASSERT_TRUE(write_active_layouts(list));
    EXPECT_EQ(device.get(u"layouts.ini"), test::utf16_file(u"english= \ngreek= \n"));
    list[0].active = list[1].active = false;
    ASSERT_TRUE(write_active_layouts(list));
    // With nothing active the file is still written and holds only the UTF-16 byte order mark. The
    // next listing finds no active name and falls back to English.
    EXPECT_EQ(device.get(u"layouts.ini"), "\xFF\xFE");
    EXPECT_EQ(sorted(list_layouts()),
              (std::vector<LayoutEntry>{{u"english", true}, {u"greek", false}}));
}

TEST(LayoutListing, ANameAloneOnItsLineTakesTheNextLineAsValue) {
    LayoutDevice device;
    device.put(u"first.lay", u"short 1\n");
    device.put(u"second.lay", u"short 2\n");
    // "first" has no "=", so the whole next line, "second= ", becomes its value. The table ends up
    // with the one key "first", and second.lay is listed as inactive.
    device.put(u"layouts.ini", u"first\nsecond= \n");
    EXPECT_EQ(sorted(list_layouts()),
              (std::vector<LayoutEntry>{{u"first", true}, {u"second", false}}));
}

TEST(LayoutChoice, FirstAndNextFollowTheTableOrder) {
    LayoutDevice device;
    struct Case {
        std::u16string ini;  // empty: no file
        std::u16string first;
        std::vector<std::pair<std::u16string, std::u16string>> steps;
    };
    // The table is sorted by key, not by file order, and next wraps at its end: zulu, english,
    // alpha is walked as alpha, english, zulu, alpha. English is the first choice when it is
    // active, even though alpha sorts before it. A name that isn't in the table leads to the
    // table's first key. Order and lookup respect case: "B" sorts before "a", and "b" doesn't
    // match "B".
    const Case cases[] = {
        {u"", u"english", {{u"english", u"english"}, {u"x", u"english"}}},
        {u"zulu= \nalpha= \n", u"alpha", {{u"alpha", u"zulu"}, {u"zulu", u"alpha"}}},
        {u"zulu= \nenglish= \nalpha= \n",
         u"english",
         {{u"alpha", u"english"}, {u"english", u"zulu"}, {u"gone", u"alpha"}, {u"", u"alpha"}}},
        {u"// nothing active\n", u"english", {{u"english", u"english"}}},
        {u"B= \na= \n", u"B", {{u"B", u"a"}, {u"b", u"B"}}},
    };
    for (const Case& c : cases) {
        // The cases share one device, so the previous case's file has to go before a case that
        // wants none.
        std::filesystem::remove(test::host_of(active_layouts_path()));
        if (!c.ini.empty()) {
            device.put(u"layouts.ini", c.ini);
        }
        EXPECT_EQ(choose_first_layout(), c.first);
        for (const auto& [from, to] : c.steps) {
            EXPECT_EQ(choose_next_layout(from), to);
        }
    }
}

TEST(MyLayout, RowsCaptionAndShiftedRows) {
    LayoutDevice device;
    device.put(
        u"greek.lay",
        u"// Greek\nshort \u03b5\u03bb\nline1 \u03b1\u03b2\u00df\u2190 x\nline3 ;\nother 1\n");
    device.put(u"layouts.ini", u"greek= \n");
    MyLayout layout;
    EXPECT_TRUE(layout.Init(u"GREEK"));  // file names are case-insensitive
    EXPECT_TRUE(layout.valid);
    EXPECT_EQ(layout.name, u"GREEK");
    EXPECT_EQ(layout.short_caption, u"\u03b5\u03bb");
    // A missing line2 leaves an empty row in its place, so that line3 stays at index 2. The blank
    // inside line1 is kept as a character.
    EXPECT_EQ(layout.rows, (Rows{u"\u03b1\u03b2\u00df\u2190 x", u"", u";"}));
    // The sharp s has no single capital letter and the arrow has no case, so both stay; the row
    // keeps its length and each position still means the same key.
    EXPECT_EQ(layout.shifted_rows, (Rows{u"\u0391\u0392\u00df\u2190 X", u"", u";"}));
    // A layout that has keys changes nothing else.
    EXPECT_FALSE(device.get(u"english.lay"));
    EXPECT_EQ(device.get(u"layouts.ini"), test::utf16_file(u"greek= \n"));
}

TEST(MyLayout, AMissingOrKeylessLayoutMakesEnglishTheActiveOne) {
    LayoutDevice device;
    device.put(u"greek.lay", u"// only a comment\n");
    device.put(u"layouts.ini", u"greek= \nfrench= \n");
    // A file with nothing but a comment and a name without a file end alike: Init succeeds with an
    // empty caption and three empty rows, and English becomes the active layout on disk.
    for (const char16_t* name : {u"greek", u"french"}) {
        MyLayout layout;
        EXPECT_TRUE(layout.Init(name));
        EXPECT_TRUE(layout.valid);
        EXPECT_EQ(layout.short_caption, u"");
        EXPECT_EQ(layout.rows, (Rows{u"", u"", u""}));
        EXPECT_EQ(device.get(u"english.lay"), english_file);
        EXPECT_EQ(device.get(u"layouts.ini"), english_active);
    }
    // An English file of the user's is never overwritten.
    device.put(u"English.lay", u"short mine\n");
    MyLayout layout;
    layout.Init(u"french");
    EXPECT_EQ(device.get(u"English.lay"), test::utf16_file(u"short mine\n"));
}

TEST(MyLayout, NamesThatLeadOutOfTheFolderAreMissingLayouts) {
    LayoutDevice device;
    // Files a hostile layouts.ini could point at.
    const std::u16string outside = u"short evil\nline1 evil\n";
    test::put_bytes(resource_root() + u"evil.lay", test::utf16_file(outside));
    test::put_bytes(u"/evil.lay", test::utf16_file(outside));
    device.put(u"evil.lay", u"short ok\n");
    // The names lead to the files outside, or reach the folder by a detour such as "sub/../evil".
    // The caption stays empty, neither "evil" nor "ok", so even the evil.lay inside the folder
    // isn't read for them.
    for (const char16_t* name : {u"../evil", u"..\\evil", u"/evil", u"\\evil", u"sub/../evil",
                                 u"%program_files%/evil", u"c:evil", u"evil\n", u"", u".."}) {
        // Written anew for each name, so that the English entry found afterwards comes from this
        // round's Init.
        device.put(u"layouts.ini", u"evil= \n");
        MyLayout layout;
        EXPECT_TRUE(layout.Init(name));
        EXPECT_EQ(layout.short_caption, u"");
        EXPECT_EQ(layout.rows, (Rows{u"", u"", u""}));
        EXPECT_EQ(device.get(u"layouts.ini"), english_active);
    }
}
