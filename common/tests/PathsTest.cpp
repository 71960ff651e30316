/*
 * Checks the path helpers, first those that just cut and join strings, then those that depend on
 * the device: macros, shell folders, path comparison and letter case. The macro test sets a
 * program path and calls init_app_paths(), since expand_path() takes the app macros from what that
 * call worked out. same_path() is held to expansion, slashes and letter case together.
 */
#include "common/paths/Paths.h"

#include <gtest/gtest.h>

#include "TestDevice.h"
#include "common/paths/AppPaths.h"
#include "common/paths/ExpandPath.h"
#include "common/paths/LetterCase.h"

using namespace tess;

TEST(Paths, StringOperations) {
    struct Case {
        // dir keeps its final separator, so dir followed by file gives p again. title is file
        // without its extension, which for ".ini" leaves nothing, as a leading dot counts as the
        // start of an extension.
        std::u16string p, dir, file, ext, stripped, title;
    };
    const Case cases[] = {
        {u"", u"", u"", u"", u"", u""},
        {u"name", u"", u"name", u"", u"name", u"name"},
        {u"a\\b.lay", u"a\\", u"b.lay", u"lay", u"a\\b", u"b"},
        {u"a/b/c.tar.gz", u"a/b/", u"c.tar.gz", u"gz", u"a/b/c.tar", u"c.tar"},
        // The only dot is in a folder's name: no extension.
        {u"/x.d/file", u"/x.d/", u"file", u"", u"/x.d/file", u"file"},
        {u"dir/", u"dir/", u"", u"", u"dir/", u""},
        {u".ini", u"", u".ini", u"ini", u"", u""},
        {u"a\\b/", u"a\\b/", u"", u"", u"a\\b/", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dir_part(c.p), c.dir);
        EXPECT_EQ(file_part(c.p), c.file);
        EXPECT_EQ(ext_part(c.p), c.ext);
        EXPECT_EQ(strip_ext(c.p), c.stripped);
        EXPECT_EQ(file_title(c.p), c.title);
    }
    EXPECT_EQ(strip_trailing_separator(u"a/"), u"a");
    // One separator is taken off, not the whole run.
    EXPECT_EQ(strip_trailing_separator(u"a\\\\"), u"a\\");
    EXPECT_EQ(strip_trailing_separator(u""), u"");
    // The joint is a backslash even where the folder ended in a slash; an empty folder adds no
    // separator.
    EXPECT_EQ(join_path(u"folder/", u"x.lay"), u"folder\\x.lay");
    EXPECT_EQ(join_path(u"folder", u"x.lay"), u"folder\\x.lay");
    EXPECT_EQ(join_path(u"", u"*.lay"), u"*.lay");
}

TEST(Paths, MacrosExpandOnlyAtTheStartAndExactlyAsWritten) {
    tess::device::TestDevice device;
    tess::device::Device::set_program_path(u"\\Windows\\panelconf.exe");
    init_app_paths();
    EXPECT_EQ(app_full_name(), u"\\Windows\\panelconf.exe");
    EXPECT_EQ(app_path(), u"\\Windows");
    EXPECT_EQ(app_name(), u"panelconf.exe");

    // Expected paths below are built on this folder, so an empty one would make them prove little.
    const std::u16string program_files = get_special_folder(special_program_files);
    ASSERT_FALSE(program_files.empty());
    for (int folder : {2, 5, 7, 11, 36}) {
        // substr(0, 1) of an empty string is empty, so a missing folder fails the check and does
        // not throw.
        EXPECT_EQ(get_special_folder(folder).substr(0, 1), u"\\");
    }
    // A folder the shell does not know expands to nothing: the rest of the
    // path then starts at the root.
    EXPECT_EQ(get_special_folder(9999), u"");
    // Slashes become backslashes even when no macro is expanded. A macro in the middle stays as it
    // is, which is why the second case expands the file name by itself before adding the folder.
    struct Case {
        std::u16string path, expanded;
    };
    const Case cases[] = {
        {u"%app_name%.txt", u"panelconf.exe.txt"},
        {u"/Temp/" + expand_path(u"%app_name%.txt"), u"\\Temp\\panelconf.exe.txt"},
        {u"%app_path%/x", u"\\Windows\\x"},
        {u"%app_full_name%", u"\\Windows\\panelconf.exe"},
        {u"%APP_NAME%/x", u"%APP_NAME%\\x"},
        {u"a/%app_name%", u"a\\%app_name%"},
        {u"%program_files%/OLMO/Tessarine/resources/layouts/layouts.ini",
         program_files + u"\\OLMO\\Tessarine\\resources\\layouts\\layouts.ini"},
        {u"%windows%", get_special_folder(special_windows)},
        {u"%unknown%/a", u"%unknown%\\a"},
        {u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(expand_path(c.path), c.expanded);
    }
    // The app paths outlive this test, so they are worked out again for the tests that follow.
    tess::device::Device::set_program_path(u"\\Windows\\tessarine.exe");
    init_app_paths();
}

TEST(Paths, SamePathIgnoresCaseSlashesAndTheFinalSeparator) {
    tess::device::TestDevice device;
    EXPECT_TRUE(same_path(u"\\Temp\\Log.TXT", u"/temp/log.txt"));
    EXPECT_TRUE(same_path(u"/Temp/", u"\\TEMP"));
    EXPECT_TRUE(same_path(u"/\u00c9t\u00c9", u"/\u00e9t\u00e9"));
    EXPECT_TRUE(same_path(u"%program_files%/x", get_special_folder(special_program_files) + u"/X"));
    EXPECT_FALSE(same_path(u"/a/b", u"/a/c"));
    // Just one final separator is ignored: "/a//" still ends in one and differs from "/a".
    EXPECT_FALSE(same_path(u"/a//", u"/a"));
}

TEST(LetterCase, CoversTheBasicMultilingualPlaneOneUnitToOne) {
    tess::device::TestDevice device;
    EXPECT_EQ(upper_case(u"abc\u00e9\u03b1\u0436\u00df1@"), u"ABC\u00c9\u0391\u0416\u00df1@");
    EXPECT_EQ(lower_case(u"ABC\u00c9\u0391\u0416"), u"abc\u00e9\u03b1\u0436");
    // A lone surrogate passes through unchanged and does not stop the conversion of the unit after
    // it. The sharp s above also stays, since its capital form "SS" would take two units.
    EXPECT_EQ(upper_case(u"\xd800x"), u"\xd800X");
}
