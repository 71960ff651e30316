/*
 * Checks the wildcard matcher by itself and then the folder search built from FindFirstFileW,
 * FindNextFileW and FindClose. The search helper runs a whole search and returns the names, so the
 * tests compare plain lists, order included. A search that cannot start gives an empty list and,
 * if asked, the error code.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "TestDevice.h"
#include "Utf.h"
#include "kernel/Wildcard.h"

using tess::device::TestDevice;
using tess::platform::wildcard_match;

namespace {

// Every name the search reports, folders marked with a trailing "/".
std::vector<std::string> search(LPCWSTR pattern, DWORD* error = nullptr) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    HANDLE handle = FindFirstFileW(pattern, &found);
    if (handle == INVALID_HANDLE_VALUE) {
        if (error != nullptr) {
            *error = GetLastError();
        }
        return names;
    }
    // FindFirstFileW has already filled in the first match, so the body runs before the first
    // FindNextFileW.
    do {
        std::string name = tess::platform::to_utf8(found.cFileName);
        bool folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        names.push_back(folder ? name + "/" : name);
    } while (FindNextFileW(handle, &found));
    // FindNextFileW returns false both at the end and on failure; the last error tells them apart
    // and is read before FindClose can change it.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(handle));
    // The handle ended with the first close, so closing it again must fail.
    EXPECT_FALSE(FindClose(handle));
    return names;
}

using Names = std::vector<std::string>;

}  // namespace

TEST(FindFiles, WildcardsMatchLikeTheDevice) {
    struct Case {
        const char16_t* pattern;
        const char16_t* name;
        bool matches;
    };
    // "?" stands for exactly one character, so "a?c" does not match "ac". "*.*" also takes names
    // without a dot, the whole name has to match, which rules out "aab_" for "*a*b", and case is
    // ignored beyond ASCII, as the umlaut shows.
    for (Case c : {Case{u"*", u"anything", true}, Case{u"*.lay", u"English.LAY", true},
                   Case{u"*.lay", u"english.lay.bak", false}, Case{u"*.*", u"noext", true},
                   Case{u"?", u"", false}, Case{u"a?c", u"abc", true}, Case{u"a?c", u"ac", false},
                   Case{u"*a*b*", u"xxaxxbxx", true}, Case{u"*a*b", u"aab_", false},
                   Case{u"\u00c4*", u"\u00e4rger", true}, Case{u"", u"", true}}) {
        EXPECT_EQ(wildcard_match(c.pattern, c.name), c.matches)
            << tess::platform::to_utf8(c.pattern) << " ~ " << tess::platform::to_utf8(c.name);
    }
}

TEST(FindFiles, PatternsPickEntriesInNameOrder) {
    TestDevice device;
    auto layouts = device.root() / "Program Files" / "OLMO" / "layouts";
    // Written out of order and in mixed case. By plain character codes "German" would come before
    // "english", so the expected lists show that sorting ignores case.
    for (const char* name : {"layouts.ini", "German.LAY", "english.lay", "a.b.c"}) {
        tess::test::host_write(layouts / name, "x");
    }
    std::filesystem::create_directories(layouts / "Sub");
    struct Case {
        const char16_t* pattern;
        Names names;
    };
    // A bare "*" also lists the two dot entries, ahead of the names. A pattern without wildcards
    // finds one file and reports it in its stored spelling.
    const Case cases[] = {
        {u"\\Program Files\\OLMO\\layouts\\*.lay", {"english.lay", "German.LAY"}},
        {u"/program files/olmo/LAYOUTS/*",
         {"./", "../", "a.b.c", "english.lay", "German.LAY", "layouts.ini", "Sub/"}},
        {u"\\Program Files\\OLMO\\layouts\\LAYOUTS.INI", {"layouts.ini"}},
        {u"\\Program Files\\OLMO\\layouts\\?.b.*", {"a.b.c"}},
        {u"\\Program Files\\OLMO\\layouts\\s*", {"Sub/"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(search(c.pattern), c.names) << tess::platform::to_utf8(c.pattern);
    }
    Names root = search(u"\\*");
    EXPECT_EQ(std::count(root.begin(), root.end(), "./"), 0) << "the root has no dot entries";
    EXPECT_NE(std::find(root.begin(), root.end(), "Program Files/"), root.end());
}

TEST(FindFiles, FailuresTellAMissingFolderFromNoMatch) {
    TestDevice device;
    struct Case {
        const char16_t* pattern;
        DWORD error;
    };
    // Wildcards are accepted only in the last part, so "T*p" as a folder is an invalid name rather
    // than a folder not found. A path ending in a backslash has no name to look for and counts as
    // no match.
    for (Case c :
         {Case{u"\\Temp\\*.none", ERROR_FILE_NOT_FOUND},
          Case{u"\\Nowhere\\*", ERROR_PATH_NOT_FOUND}, Case{u"\\T*p\\*", ERROR_INVALID_NAME},
          Case{u"\\Temp\\", ERROR_FILE_NOT_FOUND}}) {
        DWORD error = 0;
        EXPECT_TRUE(search(c.pattern, &error).empty());
        EXPECT_EQ(error, c.error) << tess::platform::to_utf8(c.pattern);
    }
}
