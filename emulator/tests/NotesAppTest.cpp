// The notes window as a person uses it: what it draws again after a key,
// that the caret stays in view, and that a tap of the stylus places it.
#include <gtest/gtest.h>

#include "emulator/NotesApp.h"
#include "platform/device/MessagePump.h"
#include "platform/device/Stylus.h"
#include "platform/device/TestDevice.h"

using namespace tess::emulator;
using tess::device::MessagePump;
using tess::device::Stylus;
using tess::device::TestDevice;

namespace {

class NotesAppTest : public ::testing::Test {
  protected:
    // Sends each character straight to the window, with a line end as the carriage return that the
    // Enter key gives. Pending messages run only after the last one, so the painting is done when
    // this returns.
    void type(const std::u16string& text) {
        for (char16_t c : text)
            SendMessageW(notes_.window(), WM_CHAR, c == u'\n' ? u'\r' : c, 1);
        MessagePump::dispatch_pending();
    }
    // Taps the stylus at a point of the notes window.
    void tap(int x, int y) {
        // The stylus works in screen coordinates, so the window's corner is added to the point.
        // Down and up share one point, which keeps the tap from being a drag.
        RECT w;
        GetWindowRect(notes_.window(), &w);
        Stylus::down(w.left + x, w.top + y);
        Stylus::up(w.left + x, w.top + y);
        MessagePump::dispatch_pending();
    }
    RECT client() const {
        RECT r;
        GetClientRect(notes_.window(), &r);
        return r;
    }
    // The whole height of the line has to show; a line cut by either edge counts as out of view.
    bool in_view(std::size_t line) const {
        RECT r = notes_.line_rect(line);
        return r.top >= 0 && r.bottom <= client().bottom;
    }

    // Declared before `notes_` so that the device is there when the window is made, and outlives
    // it.
    TestDevice device_;
    NotesApp notes_{DeviceLook::current()};
};

}  // namespace

TEST_F(NotesAppTest, AKeyAtTheEndOfALongTextDrawsOnlyTheCaretsLineAgain) {
    std::u16string words;
    for (int i = 0; i < 300; ++i)
        words += u"word ";
    type(words);
    RECT update{};
    // Nothing may be waiting to be painted here, or the old area would be joined to the one
    // measured below.
    EXPECT_FALSE(GetUpdateRect(notes_.window(), &update, FALSE)) << "painted after the keys";

    // Sent without running the pending messages: a paint would empty the update area before it
    // could be read.
    SendMessageW(notes_.window(), WM_CHAR, u'x', 1);
    ASSERT_TRUE(GetUpdateRect(notes_.window(), &update, FALSE));
    const RECT line = notes_.line_rect(notes_.text().caret_line());
    // Only the height is compared; how much of the line's width is drawn again is left open.
    EXPECT_EQ(update.top, line.top);
    EXPECT_EQ(update.bottom, line.bottom);
}

TEST_F(NotesAppTest, TheTextScrollsToKeepTheCaretInView) {
    for (int i = 0; i < 40; ++i)
        type(u"line\n");
    EXPECT_GT(notes_.first_line(), 0u);
    EXPECT_TRUE(in_view(notes_.text().caret_line()));
    for (int i = 0; i < 40; ++i)
        SendMessageW(notes_.window(), WM_KEYDOWN, VK_UP, 1);
    MessagePump::dispatch_pending();
    EXPECT_EQ(notes_.first_line(), 0u);
    EXPECT_EQ(notes_.text().caret(), 0u);
    // A window made smaller by the input panel still shows the caret.
    for (int i = 0; i < 40; ++i)
        SendMessageW(notes_.window(), WM_KEYDOWN, VK_DOWN, 1);
    RECT w;
    GetWindowRect(notes_.window(), &w);
    // Takes a height on the screen, here the middle of the window: a top of 20 and a bottom of 300
    // give 160.
    notes_.fit_above(w.top + (w.bottom - w.top) / 2);
    MessagePump::dispatch_pending();
    EXPECT_TRUE(in_view(notes_.text().caret_line()));
}

TEST_F(NotesAppTest, LongLinesWrapInsideTheWindow) {
    std::u16string words;
    for (int i = 0; i < 30; ++i)
        words += u"word ";
    type(words);
    const NotesLayout& layout = notes_.text().layout();
    EXPECT_GT(layout.line_count(), 2u);
    // The character before a line's start is the last of the line above. A blank there shows that
    // the break fell between words. The last line has no successor and is left out.
    for (std::size_t i = 0; i + 1 < layout.line_count(); ++i)
        EXPECT_EQ(notes_.text().text()[layout.line_start(i + 1) - 1], u' ') << "line " << i;
}

TEST_F(NotesAppTest, ATapInTheTextPutsTheCaretThere) {
    type(u"first\nsecond\nthird");
    struct Case {
        const char* name;
        std::size_t line;
        int x;  // from the window's left
        std::size_t caret;
    };
    // The lines start at 0, 6 and 13. The end of "first" is 5, before its line end, and a tap
    // below the text keeps its x on the last line, so 1 pixel in gives 13.
    const Case cases[] = {
        {"at the start of a line", 1, 0, 6},
        {"far right of a line is its end", 0, 230, 5},
        {"below the text is the end of the last line", 99, 1, 13},
    };
    for (const Case& c : cases) {
        RECT r = notes_.line_rect(std::min<std::size_t>(c.line, 2));
        int y = c.line == 99 ? client().bottom - 2 : (r.top + r.bottom) / 2;
        tap(c.x, y);
        EXPECT_EQ(notes_.text().caret(), c.caret) << c.name;
        EXPECT_FALSE(notes_.text().has_selection()) << c.name;
    }
    // A tap inside a word stops between its letters.
    tap(0, (notes_.line_rect(2).top + notes_.line_rect(2).bottom) / 2);
    const std::size_t start = notes_.text().caret();
    tap(18, (notes_.line_rect(2).top + notes_.line_rect(2).bottom) / 2);
    // "third" runs from 13 to 18, so the caret has to land on 14 to 17; which one depends on the
    // width of the letters.
    EXPECT_GT(notes_.text().caret(), start);
    EXPECT_LT(notes_.text().caret(), notes_.text().text().size());
}
