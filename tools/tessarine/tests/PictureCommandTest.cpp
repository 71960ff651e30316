/*
 * Runs the picture subcommand on a small bitmap and reads back the PNG it writes, to compare
 * single pixels. The bitmap lies at a device path, while --out names a file of the host. run puts
 * the device root and the subcommand in front of the arguments and returns the status with both
 * streams; read_png turns the written file into the same Pixels type that the fixture is made of.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "TestDevice.h"
#include "common/png/PngDecoder.h"
#include "common/tests/images/ImageFixtures.h"
#include "tools/tessarine/Tool.h"

using namespace tess;
using test::Pixels;

namespace {

// run fills this by position, so the order of the fields matters.
struct ToolRun {
    int status;
    std::string out, err;
};

ToolRun run(const device::TestDevice& device, std::vector<std::string> args) {
    args.insert(args.begin(), {"--device", device.root().string(), "picture"});
    std::ostringstream out, err;
    int status = tool::run_tool(args, out, err);
    return {status, out.str(), err.str()};
}

// The PNG the tool wrote, as 0x00RRGGBB rows.
Pixels read_png(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    png::PngImage image;
    png::decodePng(bytes.data(), bytes.size(), image);
    Pixels p = Pixels::solid(static_cast<int>(image.width), static_cast<int>(image.height), 0);
    // The decoder gives four bytes a pixel; the fourth, alpha, is dropped, so FF 00 00 FF becomes
    // 0xFF0000.
    for (size_t i = 0; i < p.values.size(); ++i) {
        const uint8_t* px = &image.pixels[i * 4];
        p.values[i] = static_cast<uint32_t>(px[0]) << 16 | px[1] << 8 | px[2];
    }
    return p;
}

}  // namespace

TEST(PictureCommand, DrawsTheNineGridOfAPictureTextIntoAPng) {
    device::TestDevice device;
    // 3 × 3: a red frame around a green centre pixel, the corner blue.
    Pixels button = Pixels::solid(3, 3, 0xFF0000);
    button.at(1, 1) = 0x00FF00;
    button.at(0, 0) = 0x0000FF;
    test::put_bytes(u"/Skin/b.bmp", test::bmp24(button));
    std::filesystem::path out = device.root() / "out.png";
    // The eight numbers are four points, (0,0) (1,1) (2,2) (3,3), which cut the 3 x 3 picture into
    // nine cells of one pixel.
    ToolRun r = run(device, {"--folder", "\\Skin", "--text", "0 0 1 1 2 2 3 3 s b", "--size", "8x5",
                             "--scale", "2", "--background=102030", "--out", out.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "{\"image\":true}\n");
    Pixels drawn = read_png(out);
    ASSERT_EQ(drawn.width, 8);
    ASSERT_EQ(drawn.height, 5);
    // At scale 2 the image is 6 × 6 with borders of 2, which fit 8 × 5 and
    // leave a centre of 4 × 1; edges and centre are one logical pixel and
    // come out as fills of single colours.
    EXPECT_EQ(drawn.at(0, 0), 0x0000FFu);
    // Still the corner: at scale 2 its one blue pixel covers (0,0) to (1,1). Without the scale
    // this place would show the green centre.
    EXPECT_EQ(drawn.at(1, 1), 0x0000FFu);
    EXPECT_EQ(drawn.at(2, 0), 0xFF0000u);
    // The centre covers x from 2 to 5 (8 - 2 - 2 = 4 wide) and only y = 2 (5 - 2 - 2 = 1 high).
    EXPECT_EQ(drawn.at(4, 2), 0x00FF00u);
    EXPECT_EQ(drawn.at(7, 4), 0xFF0000u);

    // A picture that is not found is no failure: the tool answers false with status 0 and still
    // writes a PNG over the earlier one, filled with the background.
    ToolRun missing = run(device, {"--folder", "\\Skin", "--text", "0 0 1 1 2 2 3 3 s none",
                                   "--size", "4x4", "--out", out.string()});
    ASSERT_EQ(missing.status, 0) << missing.err;
    EXPECT_EQ(missing.out, "{\"image\":false}\n");
    EXPECT_EQ(read_png(out).at(2, 2), 0u);  // black background by default
}

TEST(PictureCommand, MisuseIsStatusTwo) {
    device::TestDevice device;
    std::string out = (device.root() / "x.png").string();
    // In order: no folder, a size without its height, a zero width, a zero scale, a colour that is
    // not hexadecimal, an unknown option, an option given twice and an option without its value.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"--text", "0 0 0 0 1 1 1 1 s b", "--size", "4x4", "--out", out},
             {"--folder", "\\S", "--text", "t", "--size", "4", "--out", out},
             {"--folder", "\\S", "--text", "t", "--size", "0x4", "--out", out},
             {"--folder", "\\S", "--text", "t", "--size", "4x4", "--out", out, "--scale", "0"},
             {"--folder", "\\S", "--text", "t", "--size", "4x4", "--out", out, "--background",
              "red"},
             {"--folder", "\\S", "--text", "t", "--size", "4x4", "--out", out, "--bogus", "1"},
             {"--folder", "\\S", "--folder", "\\T", "--text", "t", "--size", "4x4", "--out", out},
             {"--folder", "\\S", "--text"}}) {
        ToolRun r = run(device, args);
        EXPECT_EQ(r.status, 2) << args[0] << " " << r.err;
        EXPECT_EQ(r.out, "");
    }
}
