// The golden of the keyboard catches a key whose label is gone from the art:
// the emulator runs on a device whose picture sheet lost the "123" of the
// extra key, and its screenshot no longer matches, where the key is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/device/Screen.h"
#include "platform/device/TestDevice.h"
#include "tools/golden/ScreenComparison.h"

using namespace tess::golden;
namespace fs = std::filesystem;

namespace {

class RemovedLabelTest : public ::testing::Test {
  protected:
    fs::path resources() const {
        return device_.root() / "Program Files" / "OLMO" / "Tessarine" / "resources";
    }

    // The keyboard as the demo's first screenshot shows it.
    ScreenImage keyboard_screen(const std::string& name) const {
        const fs::path script = device_.root() / "shot.txt";
        const fs::path shot = device_.root() / (name + ".png");
        std::ofstream(script) << "wait 100\nscreenshot " << shot.string() << "\n";
        const std::string command = std::string("'") + TESS_EMULATOR_PATH + "' --device '" +
                                    device_.root().string() + "' --script '" + script.string() +
                                    "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        auto image = read_screen_png(shot);
        EXPECT_TRUE(image) << shot;
        return image.value_or(ScreenImage{});
    }

    tess::device::TestDevice device_;
};

// The extra key's normal picture in the sheet: outer left, top, inner left,
// top, inner right, bottom, outer right, bottom, as the skin lists them.
std::vector<int> extra_key_picture(const fs::path& skin) {
    std::ifstream in(skin);
    std::stringstream text;
    text << in.rdbuf();
    // Found by hand: std::regex trips GCC's uninitialised-use warning in
    // the sanitizer build, which treats warnings as errors.
    const std::string s = text.str();
    const std::string attribute = "<extra k_n=\"";
    const std::size_t at = s.find(attribute);
    const std::size_t end = at == std::string::npos ? at : s.find('"', at + attribute.size());
    if (end == std::string::npos)
        return {};
    std::vector<int> v;
    std::istringstream numbers(s.substr(at + attribute.size(), end - at - attribute.size()));
    for (int n; numbers >> n;)
        v.push_back(n);
    return v;
}

TEST_F(RemovedLabelTest, TheKeyboardsGoldenFailsWhereAKeyLostItsLabel) {
    const auto golden = read_screen_png(fs::path(TESS_GOLDEN_SCREENS) / "96dpi" / "1-keyboard.png");
    ASSERT_TRUE(golden);
    // As laid, the keyboard matches its golden.
    EXPECT_TRUE(compare_screens(*golden, keyboard_screen("as-laid")).matches());

    const fs::path sheet = resources() / "keyboard.png";
    auto art = read_screen_png(sheet);
    ASSERT_TRUE(art);
    const std::vector<int> box = extra_key_picture(resources() / "good_skin.xml");
    ASSERT_EQ(box.size(), 8u);
    // Paint the inside of the key's picture with its own background, taken
    // beside the border, so only the label is gone.
    const uint32_t background = art->at(box[2] + 1, box[3] + 1);
    for (int y = box[3] + 1; y < box[5] - 1; ++y)
        for (int x = box[2] + 1; x < box[4] - 1; ++x)
            art->pixels[static_cast<size_t>(y) * art->width + x] = background;
    ASSERT_TRUE(tess::device::Screen::write_png(sheet, art->pixels.data(), art->width, art->height,
                                                static_cast<ptrdiff_t>(art->width) * 4));

    const ScreenComparison result = compare_screens(*golden, keyboard_screen("no-label"));
    EXPECT_FALSE(result.matches());
    EXPECT_GT(result.unmatched, ScreenTolerance{}.stray);
    // Only the keyboard changed (it lies in the lower half of the screen),
    // and only within one key's width.
    EXPECT_GT(result.top, golden->height / 2) << result.top;
    EXPECT_LE(result.right - result.left, box[6] - box[0]);
}

}  // namespace
