/*
 * Walks a small tree on a test device with enumerate_files and checks which files and folders
 * reach the visitor. One visitor collects what it is given and the other refuses to go on. The
 * device is constructed first, then the files are put on it, and one tree serves the flat, the
 * deep and the stopped walk.
 */
#include "common/paths/EnumerateFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "TestDevice.h"
#include "common/paths/FileCollector.h"
#include "common/tests/TestFiles.h"

using namespace tess;

namespace {

// Lists with more than one entry are compared sorted, so the tests do not depend on the order
// within a folder.
std::vector<std::u16string> sorted(std::vector<std::u16string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Stops at the first file.
class FirstFile : public FileVisitor {
  public:
    // The false ends the whole walk, so seen holds one entry even though on_folder would let it go
    // on.
    bool on_file(const std::u16string& path) override {
        seen.push_back(path);
        return false;
    }
    bool on_folder(const std::u16string& path) override {
        seen.push_back(path);
        return true;
    }
    std::vector<std::u16string> seen;
};

}  // namespace

TEST(EnumerateFiles, FilesThenFoldersNeverDotEntries) {
    tess::device::TestDevice device;
    test::put_bytes(u"/l/english.lay", "x");
    test::put_bytes(u"/l/notes.txt", "x");
    test::put_bytes(u"/l/sub/inner.lay", "x");
    test::make_folder(u"/l/other.lay");  // a folder, however it is named

    FileCollector flat;
    EXPECT_TRUE(enumerate_files(u"/l", u"*.lay", u"*", false, flat));
    EXPECT_EQ(flat.files, std::vector<std::u16string>{u"/l\\english.lay"});
    EXPECT_EQ(sorted(flat.folders), (std::vector<std::u16string>{u"/l\\other.lay", u"/l\\sub"}));

    FileCollector deep;
    // The slash at the end of the root is not doubled: the paths still begin with "/l\".
    enumerate_files(u"/l/", u"*.lay", u"*", true, deep);
    EXPECT_EQ(sorted(deep.files),
              (std::vector<std::u16string>{u"/l\\english.lay", u"/l\\sub\\inner.lay"}));

    FirstFile first;
    enumerate_files(u"/l", u"*", u"*", true, first);
    EXPECT_EQ(first.seen.size(), 1u);

    FileCollector missing;
    // A root that does not exist counts as an empty walk, not as a failure.
    EXPECT_TRUE(enumerate_files(u"/no/such", u"*.lay", u"*", true, missing));
    EXPECT_TRUE(missing.files.empty());
    EXPECT_TRUE(missing.folders.empty());
}
