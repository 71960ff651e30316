/*
 * Small PNG and ZIP files are built byte by byte here, placed on a test device and given to the
 * png and zip subcommands. PNG numbers go high byte first and ZIP numbers low byte first, hence
 * the two sets of helpers. ToolRun runs the tool inside the test process and folds the result into
 * one string: the printed answer on status 0, otherwise "status N". Each test makes its ToolRun
 * before it writes fixtures, since put_bytes takes a device path and no root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestDevice.h"
#include "common/tests/TestFiles.h"
#include "tools/tessarine/Tool.h"

namespace {

// be32(2) gives the bytes 00 00 00 02.
std::string be32(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// A chunk with a zero CRC: the decoder reads CRCs without checking them.
std::string chunk(const std::string& type, const std::string& data) {
    // The length counts the data alone, without the type or the CRC.
    return be32(uint32_t(data.size())) + type + data + be32(0);
}

// A 2 x 1 RGBA image whose scanline travels in one stored DEFLATE block.
std::string two_pixel_png() {
    // A filter byte of 0 comes first, then four bytes for each pixel. The explicit length of 9 is
    // needed because the text starts with a zero byte, which would otherwise end it.
    const std::string line("\0\x01\x02\x03\x04\x05\x06\x07\x08", 9);
    // The block's header repeats the length of line, so a change to the pixels' size must be made
    // here too.
    const std::string zlib = std::string("\x78\x01\x01\x09\x00\xf6\xff", 7) + line + be32(0);
    return std::string("\x89PNG\r\n\x1a\n", 8) +
           chunk("IHDR", be32(2) + be32(1) + std::string("\x08\x06\0\0\0", 5)) +
           chunk("IDAT", zlib) + chunk("IEND", "");
}

// A local header, the name and the data, stored without compression, so both size fields hold the
// same number. The 14 zero bytes fill the fields between the signature and the sizes.
std::string local_entry(const std::string& name, const std::string& data) {
    auto le = [](uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) {
            s += char(v >> (8 * i));
        }
        return s;
    };
    const uint32_t size = uint32_t(data.size());
    return le(0x04034B50, 4) + std::string(14, '\0') + le(size, 4) + le(size, 4) +
           le(uint32_t(name.size()), 2) + le(0, 2) + name + data;
}

class ToolRun {
  public:
    std::string run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--device", device_.root().string()});
        std::ostringstream out, err;
        int status = tess::tool::run_tool(args, out, err);
        return status == 0 ? out.str() : "status " + std::to_string(status);
    }

  private:
    tess::device::TestDevice device_;
};

TEST(ImageCommands, PngPrintsItsResultAndWritesThePixels) {
    ToolRun tool;
    const std::string png = two_pixel_png();
    tess::test::put_bytes(u"/Temp/a.png", png);
    // The signature takes 8 bytes and the IHDR chunk 25, so 40 bytes end 7 bytes into IDAT. The
    // size is therefore already known when the decoder fails.
    tess::test::put_bytes(u"/Temp/cut.png", png.substr(0, 40));
    const auto out = std::filesystem::temp_directory_path() / "tess-png-command.rgba";
    EXPECT_EQ(tool.run({"png", "/Temp/a.png", "--rgba", out.string()}),
              "{\"ok\":true,\"width\":2,\"height\":1}\n");
    // Sizing the buffer by the file makes any surplus byte fail the comparison. Eight bytes are
    // expected: the filter byte is gone.
    std::string written(std::filesystem::file_size(out), '\0');
    std::ifstream(out, std::ios::binary).read(written.data(), std::streamsize(written.size()));
    EXPECT_EQ(written, std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8));
    std::filesystem::remove(out);
    // A damaged image is still an answer with status 0; a missing file is status 1 and a missing
    // option value status 2.
    EXPECT_EQ(tool.run({"png", "/Temp/cut.png"}),
              R"({"ok":false,"reason":"a chunk is cut short or damaged","width":2,"height":1})"
              "\n");
    EXPECT_EQ(tool.run({"png", "/Temp/none.png"}), "status 1");
    EXPECT_EQ(tool.run({"png", "/Temp/a.png", "--rgba"}), "status 2");
}

TEST(ImageCommands, PngRefusesWhatTheLoaderWouldNotReadAndLeavesNoCutOffOutput) {
    ToolRun tool;
    // Sparse: the size is set without writing the bytes.
    tess::test::put_bytes(u"/Temp/huge.png", two_pixel_png());
    // One byte over the limit: 64 x 1048576 + 1 = 67108865.
    std::filesystem::resize_file(tess::test::host_of(u"/Temp/huge.png"), (uint64_t{64} << 20) + 1);
    EXPECT_EQ(tool.run({"png", "/Temp/huge.png"}),
              R"({"ok":false,"reason":"the file is larger than 64 MiB, which the image loader )"
              R"(does not read","width":0,"height":0})"
              "\n");
    // The output's place is a folder: the run fails and the folder stays.
    tess::test::put_bytes(u"/Temp/a.png", two_pixel_png());
    const auto folder = tess::test::host_of(u"/Temp/taken");
    std::filesystem::create_directories(folder);
    EXPECT_EQ(tool.run({"png", "/Temp/a.png", "--rgba", folder.string()}), "status 1");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(ImageCommands, ZipListsTheEntriesInWalkOrder) {
    ToolRun tool;
    tess::test::put_bytes(u"/Temp/s.zip", local_entry("main.skin", "blob") +
                                              local_entry("pics/b\xe9.png", "") +
                                              std::string("PK\x01\x02", 4));
    EXPECT_EQ(tool.run({"zip", "/Temp/s.zip"}),
              "{\"entries\":[[\"main.skin\",4],[\"pics/b\\u00e9.png\",0]]}\n");
    // An archive that is not there gives an empty list, not a failure.
    EXPECT_EQ(tool.run({"zip", "/Temp/none.zip"}), "{\"entries\":[]}\n");
}

}  // namespace
