// Where a picture file goes: whole or not at all, through a link to the
// file it names, and straight into what is no file (never replacing it).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "Screen.h"

using tess::device::Screen;
namespace fs = std::filesystem;

namespace {

const uint32_t kPixels[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

// The four pixels above fill a picture two wide and two high, so each test writes the same content
// and only the target path differs.
bool write(const fs::path& file) {
    return Screen::write_png(file, kPixels, 2, 2, 8);
}

// gcount cuts the result to the bytes really read, so a missing or empty file gives an empty
// string and not four zero bytes.
std::string head(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char bytes[4] = {};
    in.read(bytes, 4);
    return std::string(bytes, static_cast<std::size_t>(in.gcount()));
}

class PngFile : public ::testing::Test {
  protected:
    PngFile() {
        // The process id keeps test programs that run side by side out of each other's folder.
        dir_ = fs::path(testing::TempDir()) / ("png-file-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~PngFile() override { fs::remove_all(dir_); }
    fs::path dir_;
};

}  // namespace

TEST_F(PngFile, ALinkStaysALinkAndTheFileItNamesGetsThePicture) {
    std::ofstream(dir_ / "real.png") << "old";
    fs::create_symlink(dir_ / "real.png", dir_ / "link.png");
    ASSERT_TRUE(write(dir_ / "link.png"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.png"));
    EXPECT_EQ(head(dir_ / "real.png"), "\x89PNG");
    // Just real.png and link.png may be there: a helper file left behind by the write would make
    // it three.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(PngFile, WhatIsNoFileIsWrittenStraightAndNeverReplaced) {
    ASSERT_TRUE(write("/dev/null"));
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    // Had the write replaced its target, a regular file would stand here and not the character
    // device.
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(PngFile, AFileThatCannotBeWrittenLeavesNothing) {
    EXPECT_FALSE(write(dir_ / "missing-folder" / "shot.png"));
    fs::create_directories(dir_ / "a-folder");
    EXPECT_FALSE(write(dir_ / "a-folder"));
    EXPECT_TRUE(fs::is_directory(dir_ / "a-folder"));
    // Only a-folder is counted, so neither failed write left a partial file or made
    // missing-folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}
