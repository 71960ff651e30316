// Every reader of the layout files takes any bytes: none crashes, hangs or
// writes anything but the files it owns.
#include <gtest/gtest.h>

#include <random>

#include "TestDevice.h"
#include "common/tests/TestFiles.h"
#include "resources/layouts/LayoutChoice.h"
#include "resources/layouts/LayoutFiles.h"
#include "resources/layouts/LayoutListing.h"
#include "resources/layouts/MyLayout.h"

using namespace tess;

namespace {

std::vector<std::string> hostile_contents() {
    // The literal before the "a" is split on purpose: written together, the "a" would be read as
    // another digit of the hex escape.
    std::vector<std::string> contents = {
        "",
        "a",
        "\xFF",
        "\xFF\xFE",
        "\xFF\xFE"
        "a",
        std::string("\xFF\xFE\0\xD8", 4),
        std::string(3, '\0'),
        "line1",
        "line1=",
        "//",
        "\xFE\xFF\0l\0i",
        "\r\r\n\n",
    };
    // A fixed seed gives the same bytes on every run, so a failing content can be produced again.
    std::mt19937 random(7);
    for (size_t size : {2u, 3u, 17u, 1000u, 65537u}) {
        std::string bytes(size, '\0');
        for (char& c : bytes) {
            c = static_cast<char>(random());
        }
        contents.push_back(bytes);
        contents.push_back("\xFF\xFE" + bytes);
        std::string spaced = bytes;
        for (size_t i = 0; i < spaced.size(); i += 3) {
            spaced[i] = " \n="[i % 3];
        }
        contents.push_back(spaced);
    }
    return contents;
}

}  // namespace

// The same bytes serve as the active list and as layout "x", so both readers meet each content.
// Three rows are expected whatever the bytes are, because a key that cannot be read still gives an
// empty row.
TEST(LayoutBadInput, AnyBytesInEitherFile) {
    device::TestDevice device;
    test::make_folder(layouts_folder());
    for (const std::string& bytes : hostile_contents()) {
        test::put_bytes(active_layouts_path(), bytes);
        test::put_bytes(layout_file_path(u"x"), bytes);
        choose_first_layout();
        choose_next_layout(u"x");
        MyLayout layout;
        EXPECT_TRUE(layout.Init(u"x"));
        EXPECT_EQ(layout.rows.size(), 3u);
        // Put back because the calls above may have rewritten the active list; the listing has to
        // meet the raw bytes too.
        test::put_bytes(active_layouts_path(), bytes);
        list_layouts();
    }
}

TEST(LayoutBadInput, FoldersWhereFilesShouldBeAndNoFolderAtAll) {
    {
        // The inner block ends this device before the next one is made, so the two cases do not
        // share files.
        device::TestDevice device;  // no resource folder at all
        EXPECT_EQ(choose_first_layout(), u"english");
        EXPECT_EQ(choose_next_layout(u"english"), u"english");
        MyLayout layout;
        EXPECT_TRUE(layout.Init(u"english"));
        EXPECT_EQ(list_layouts(), (std::vector<LayoutEntry>{{u"english", true}}));
    }
    device::TestDevice device;
    // Folders now hold the names of both files, so neither can be opened or written as a file.
    test::make_folder(active_layouts_path());
    test::make_folder(layout_file_path(u"english"));
    EXPECT_EQ(choose_first_layout(), u"english");
    MyLayout layout;
    EXPECT_TRUE(layout.Init(u"english"));
    EXPECT_EQ(layout.rows, (std::vector<std::u16string>{u"", u"", u""}));
    // The search returns files only, so the folder named like the English layout is not found, and
    // the single entry comes from the default branch.
    EXPECT_EQ(list_layouts(), (std::vector<LayoutEntry>{{u"english", true}}));
    // The attempts to rewrite the active list must leave the folder standing.
    EXPECT_TRUE(std::filesystem::is_directory(test::host_of(active_layouts_path())));
}
