// The message box as the window draws it: its caption in the title bar, its
// text, and the buttons of its type as buttons that take a tap. The boxes
// drawn are written to build/screenshots/ for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "emulator/MessageBoxView.h"
#include "platform/device/Screen.h"
#include "platform/device/TestDevice.h"

using namespace tess::emulator;
using tess::device::MessageBoxRecord;
using tess::device::TestDevice;

namespace {

// Fills the whole picture before the box is drawn, so a pixel that still holds it afterwards was
// not painted over.
constexpr uint32_t kScreen = 0x336699;

// Builds the record by hand, so a view can be tested without a message box being raised. The
// result is 0 where a test looks only at labels and places.
MessageBoxRecord box(const std::u16string& caption, const std::u16string& text, UINT type,
                     int result) {
    MessageBoxRecord r;
    r.caption = caption;
    r.text = text;
    r.type = type;
    r.result = result;
    return r;
}

// The colours inside `r` of a drawn screen, as 0x00RRGGBB.
std::vector<uint32_t> colours_in(const std::vector<uint32_t>& pixels, int width, const RECT& r) {
    std::vector<uint32_t> out;
    // Right and bottom are excluded, so a rectangle from 10 to 12 gives columns 10 and 11, and an
    // empty one gives no colours. There is no clipping: `r` has to lie inside the picture.
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x)
            out.push_back(pixels[static_cast<size_t>(y) * width + x]);
    }
    return out;
}

// Looks for the exact value: one pure pixel is enough, and a blended shade at the rim of a letter
// does not count.
bool has(const std::vector<uint32_t>& colours, uint32_t c) {
    return std::find(colours.begin(), colours.end(), c) != colours.end();
}

// Shared edges count as inside, so a box exactly as large as the screen still passes.
bool contains(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

class MessageBoxViewTest : public ::testing::Test {
  protected:
    // Draws the box over a plain screen and keeps the picture.
    std::vector<uint32_t> drawn(const MessageBoxView& view, const char* name) {
        std::vector<uint32_t> pixels(static_cast<size_t>(look_.screen_width) * look_.screen_height,
                                     kScreen);
        // The view paints into the pixels it is handed, so what is outside the box keeps the plain
        // colour.
        view.draw(pixels, look_.screen_width, look_.screen_height);
        auto dir = std::filesystem::path(TESS_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        // The last argument is the length of a row in bytes, four for each pixel: a width of 240
        // gives 960.
        tess::device::Screen::write_png(dir / (std::string("message-box-") + name + ".png"),
                                        pixels.data(), look_.screen_width, look_.screen_height,
                                        look_.screen_width * 4);
        return pixels;
    }

    // Has to stay above `look_`: members are built in the order they are declared, and the look is
    // read while the device exists.
    TestDevice device_;
    DeviceLook look_ = DeviceLook::current();
};

}  // namespace

TEST_F(MessageBoxViewTest, EachTypeShowsItsButtonsInsideTheBox) {
    struct Case {
        UINT type;
        std::vector<std::u16string> labels;
    };
    const Case cases[] = {
        {MB_OK, {u"OK"}},
        {MB_OKCANCEL, {u"OK", u"Cancel"}},
        {MB_YESNO, {u"Yes", u"No"}},
        {MB_YESNOCANCEL, {u"Yes", u"No", u"Cancel"}},
        {MB_RETRYCANCEL, {u"Retry", u"Cancel"}},
        {MB_ABORTRETRYIGNORE, {u"Abort", u"Retry", u"Ignore"}},
    };
    for (const Case& c : cases) {
        MessageBoxView view(box(u"Caption", u"Text", c.type, 0), look_);
        std::vector<std::u16string> labels;
        for (const auto& b : view.buttons()) {
            labels.push_back(b.label);
            EXPECT_TRUE(contains(view.frame(), b.rect)) << "type " << c.type;
            // The bottom of the text area is excluded, so a button may begin on that very row
            // without covering text.
            EXPECT_GE(b.rect.top, view.text_area().bottom) << "type " << c.type;
        }
        // Compares the order from the view as well as the labels, so "Cancel" before "OK" would
        // fail.
        EXPECT_EQ(labels, c.labels) << "type " << c.type;
    }
}

TEST_F(MessageBoxViewTest, OnlyATapOnAButtonAnswers) {
    MessageBoxView view(box(u"Question", u"Go on?", MB_YESNO, IDYES), look_);
    // Without this an empty list would skip the loop and its checks would pass unseen.
    ASSERT_EQ(view.buttons().size(), 2u);
    for (const auto& b : view.buttons()) {
        EXPECT_EQ(
            view.button_at((b.rect.left + b.rect.right) / 2, (b.rect.top + b.rect.bottom) / 2),
            b.id);
        // This point must miss the neighbour too. If "Yes" ended at 100 and "No" began there on
        // the same row, the answer would be IDNO instead of 0, so the buttons need a gap.
        EXPECT_EQ(view.button_at(b.rect.right, b.rect.top), 0) << "the edge is outside";
    }
    // 0 means that no button was hit, which no button id can be confused with, as IDYES is 6 and
    // IDNO is 7.
    const RECT text = view.text_area();
    EXPECT_EQ(view.button_at((text.left + text.right) / 2, (text.top + text.bottom) / 2), 0);
    EXPECT_EQ(view.button_at(0, 0), 0);
}

TEST_F(MessageBoxViewTest, TheCaptionTextAndButtonsAreDrawn) {
    MessageBoxView view(box(u"Tessarine", u"Failed to read skin xml\n", MB_OKCANCEL, IDOK), look_);
    std::vector<uint32_t> pixels = drawn(view, "caption");
    // The caption in white on the title bar.
    std::vector<uint32_t> title = colours_in(pixels, look_.screen_width, view.title_bar());
    EXPECT_TRUE(has(title, 0x102860));
    EXPECT_TRUE(has(title, 0xFFFFFF)) << "no caption";
    // The text in black on white.
    std::vector<uint32_t> text = colours_in(pixels, look_.screen_width, view.text_area());
    EXPECT_TRUE(has(text, 0xFFFFFF));
    EXPECT_TRUE(has(text, 0x000000)) << "no text";
    // Each button: an edge, a face, a label; the default's edge is thicker.
    for (const auto& b : view.buttons()) {
        const int s = look_.scale;
        // The pixel one scale step in from the button's top left corner, at (left + 1, top + 1)
        // for a scale of 1. A thicker edge still covers it, a thin one does not. Comparing the two
        // truths checks both sides: OK has the edge colour there and Cancel has not.
        const uint32_t corner =
            pixels[static_cast<size_t>(b.rect.top + s) * look_.screen_width + b.rect.left + s];
        EXPECT_EQ(corner == 0x606E8C, b.id == IDOK) << "edge of button " << b.id;
        std::vector<uint32_t> inside = colours_in(pixels, look_.screen_width, b.rect);
        EXPECT_TRUE(has(inside, 0xDEE4EE)) << "no face on button " << b.id;
        EXPECT_TRUE(has(inside, 0x000000)) << "no label on button " << b.id;
    }
    // Around the box the screen is untouched.
    EXPECT_EQ(pixels[0], kScreen);
}

TEST_F(MessageBoxViewTest, ABoxWithoutCaptionAndALongTextStaysOnTheScreen) {
    std::u16string text;
    for (int i = 0; i < 200; ++i)
        text += u"Initialization Fails ";
    // The text is 200 times 21 characters, 4200 in all, so the box has to be limited by the screen
    // and not by its text.
    MessageBoxView view(box(u"", text, MB_OK, IDOK), look_);
    const RECT screen{0, 0, look_.screen_width, look_.screen_height};
    EXPECT_TRUE(contains(screen, view.frame()));
    // Guards the index below, which needs a first button.
    ASSERT_EQ(view.buttons().size(), 1u);
    EXPECT_TRUE(contains(screen, view.buttons()[0].rect));
    std::vector<uint32_t> pixels = drawn(view, "long-text");
    // White is the colour a caption is drawn in, so its absence from the title bar shows that
    // nothing was written there.
    EXPECT_FALSE(has(colours_in(pixels, look_.screen_width, view.title_bar()), 0xFFFFFF))
        << "an empty caption draws nothing";
}
