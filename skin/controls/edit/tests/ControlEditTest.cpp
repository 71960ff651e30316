// The edit field on the test form as a program shows it: typing and the
// editing keys with Ctrl and Shift, the clipboard, a password field, the
// caret kept in view, the stylus and the double tap, the blinking caret on
// the virtual clock, the pictures and the description for scripts.
#include "skin/controls/edit/ControlEdit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/device/MessageBoxes.h"
#include "platform/device/MessagePump.h"
#include "platform/device/Stylus.h"
#include "skin/controls/edit/EditClipboard.h"
#include "skin/controls/edit/tests/EditFormFixture.h"
#include "skin/controls/menu/tests/fixtures/PopupPicker.h"

using namespace tess;
using namespace tess::skin;
using namespace tess::skin::test;
using tess::device::MessageBoxes;
using tess::device::MessagePump;
using tess::device::Stylus;

namespace {

// A field that has the focus on an active, shown form, which the key and caret tests need. The
// constructor activates the form and asks for the focus before show().
struct Focused {
    EditForm f;
    ControlEdit field{f.form, u"field"};
    Focused() {
        f.form.set_active(true);
        field.request_focus();
        f.show();
    }
    std::u16string selected() const {
        // The anchor lies after the caret in a selection made backward, so the two are put in
        // order before the text is cut out.
        int low = std::min(field.anchor(), field.caret());
        int high = std::max(field.anchor(), field.caret());
        return field.text().substr(static_cast<size_t>(low), static_cast<size_t>(high - low));
    }
};

// A tap too short to be a hold: the field's gestures would take a press
// that lasts while the clock runs as the start of a context press.
void quick_tap(int x, int y, int times = 1) {
    for (int i = 0; i < times; ++i) {
        Stylus::down(x, y);
        Stylus::up(x, y);
        // Each tap is dispatched before the next begins, so that two taps reach the field as two
        // separate presses and releases.
        MessagePump::dispatch_pending();
    }
    Stylus::reset();
}

// Reads through the same filter as a paste, so characters below 32 are missing here too. The
// marker tells a clipboard without usable text from one with an empty text.
std::u16string clipboard_text() {
    return paste_from_clipboard(nullptr).value_or(u"<none>");
}

}  // namespace

TEST(ControlEdit, PropertiesOnlyTheProgramSetsShowUnsupported) {
    EditForm f;
    // The records are shared by the whole program, so boxes from before must go first for the
    // count of 3 to mean this field alone.
    MessageBoxes::clear();
    ControlEdit guarded(f.form, u"guarded");
    auto boxes = MessageBoxes::records();
    ASSERT_EQ(boxes.size(), 3u);
    for (const auto& box : boxes)
        EXPECT_EQ(box.caption, u"Unsupported");
    EXPECT_NE(boxes[0].text.find(u"String Property {InputMode}"), std::u16string::npos);
    EXPECT_NE(boxes[1].text.find(u"Count Property {Readonly}"), std::u16string::npos);
    EXPECT_EQ(boxes[2].text, u"PasswordChar");
    EXPECT_FALSE(guarded.read_only());
    EXPECT_EQ(guarded.password_char(), 0);

    // Cleared again so that the second field's silence is not hidden behind the three boxes of the
    // first.
    MessageBoxes::clear();
    ControlEdit plain(f.form, u"field");
    EXPECT_TRUE(MessageBoxes::records().empty());
}

TEST(ControlEdit, TextFromTheSkinAndSetTextKeepsAnEndAtTheEnd) {
    EditForm f;
    ControlEdit greeting(f.form, u"greeting");
    EXPECT_EQ(greeting.text(), u"hello world");
    // The old text has 11 characters, so the caret stands at its end and the anchor inside. With
    // the new text of 5 the caret moves from 11 to 5, while the anchor at 2 still fits and stays.
    greeting.set_selection(2, 11);
    greeting.set_text(u"hello");
    EXPECT_EQ(greeting.anchor(), 2) << "the anchor was not at the end";
    EXPECT_EQ(greeting.caret(), 5) << "the caret was at the end and stays there";
    EXPECT_EQ(f.text_changes(), 1);
    greeting.set_text(u"hello");
    EXPECT_EQ(f.text_changes(), 1) << "no change, no event";
    // Positions outside the text are clamped: -4 becomes 0 and 99 becomes 5.
    greeting.set_selection(-4, 99);
    EXPECT_EQ(greeting.anchor(), 0);
    EXPECT_EQ(greeting.caret(), 5);
}

TEST(ControlEdit, TypingAndDeletingAtTheSelection) {
    struct Case {
        const char* name;
        int anchor, caret;
        UINT key;  // 0: type "X" instead
        std::u16string expected;
        int caret_after;
    } cases[] = {
        {"typing replaces the selection", 1, 4, 0, u"hXo", 2},
        {"typing over a backward selection", 4, 1, 0, u"hXo", 2},
        {"backspace deletes the character before the caret", 3, 3, VK_BACK, u"helo", 2},
        {"backspace at the start does nothing", 0, 0, VK_BACK, u"hello", 0},
        {"backspace deletes a selection", 1, 3, VK_BACK, u"hlo", 1},
        {"delete deletes the character after the caret", 1, 1, VK_DELETE, u"hllo", 1},
        {"delete at the end does nothing", 5, 5, VK_DELETE, u"hello", 5},
        {"delete deletes a selection", 4, 0, VK_DELETE, u"o", 0},
    };
    for (const Case& c : cases) {
        // A new form for each case, so that no text, selection or count is carried over.
        Focused t;
        t.field.set_text(u"hello");
        t.field.set_selection(c.anchor, c.caret);
        // Setting the text and selection up may raise changes of its own, so only the difference
        // from here is compared.
        int before = t.f.text_changes();
        if (c.key == 0)
            t.f.type(u"X");
        else
            t.f.key(c.key);
        EXPECT_EQ(t.field.text(), c.expected) << c.name;
        EXPECT_EQ(t.field.caret(), c.caret_after) << c.name;
        EXPECT_EQ(t.field.anchor(), c.caret_after) << c.name;
        // The cases that expect "hello" are those where the key has nothing to delete; they must
        // not raise an event, and the others raise exactly one, even when a selection is both
        // removed and replaced.
        EXPECT_EQ(t.f.text_changes() - before, c.expected == u"hello" ? 0 : 1) << c.name;
    }
}

TEST(ControlEdit, CaretKeysWithCtrlAndShift) {
    // The positions refer to "hello world", where the second word starts at 6 and the text ends at
    // 11. Without Shift the anchor goes along with the caret; with Shift it stays where the
    // selection began.
    struct Case {
        const char* name;
        int caret;
        UINT key;
        std::initializer_list<BYTE> held;
        int anchor_after, caret_after;
    } cases[] = {
        {"Ctrl+Left from the middle of the second word", 8, VK_LEFT, {VK_CONTROL}, 6, 6},
        {"Ctrl+Right from the first word", 2, VK_RIGHT, {VK_CONTROL}, 6, 6},
        {"Left", 3, VK_LEFT, {}, 2, 2},
        {"Left at the start", 0, VK_LEFT, {}, 0, 0},
        {"Right at the end", 11, VK_RIGHT, {}, 11, 11},
        {"Shift+Left keeps the anchor", 3, VK_LEFT, {VK_SHIFT}, 3, 2},
        {"Shift+Right keeps the anchor", 3, VK_RIGHT, {VK_SHIFT}, 3, 4},
        {"Shift+Ctrl+Right selects to the next word", 0, VK_RIGHT, {VK_SHIFT, VK_CONTROL}, 0, 6},
        {"Home", 5, VK_HOME, {}, 0, 0},
        {"Shift+End", 5, VK_END, {VK_SHIFT}, 5, 11},
    };
    for (const Case& c : cases) {
        Focused t;
        t.field.set_text(u"hello world");
        t.field.set_selection(c.caret, c.caret);
        t.f.key(c.key, c.held);
        EXPECT_EQ(t.field.anchor(), c.anchor_after) << c.name;
        EXPECT_EQ(t.field.caret(), c.caret_after) << c.name;
    }
}

// One field is used throughout, so each step starts from the text, caret and clipboard that the
// step before left.
TEST(ControlEdit, ClipboardKeys) {
    Focused t;
    t.field.set_text(u"hello world");
    t.field.set_selection(0, 5);
    t.f.key('C', {VK_CONTROL});
    EXPECT_EQ(clipboard_text(), u"hello");
    t.field.set_selection(5, 11);
    t.f.key('X', {VK_CONTROL});
    EXPECT_EQ(clipboard_text(), u" world");
    EXPECT_EQ(t.field.text(), u"hello");
    // The cut left the caret at the end of "hello"; Home moves it so that the paste goes in front.
    t.f.key(VK_HOME);
    t.f.key('V', {VK_CONTROL});
    EXPECT_EQ(t.field.text(), u" worldhello");
    // The first paste left the caret behind its six characters, so the second copy of " world"
    // lands between the first and "hello".
    t.f.key(VK_INSERT, {VK_SHIFT});
    EXPECT_EQ(t.field.text(), u" world worldhello");
    t.field.set_selection(1, 6);
    t.f.key(VK_INSERT, {VK_CONTROL});
    EXPECT_EQ(clipboard_text(), u"world");
    // Shift+Delete cuts the five characters still selected from 1 to 6; the space before them and
    // the one after them remain, which gives the two leading spaces.
    t.f.key(VK_DELETE, {VK_SHIFT});
    EXPECT_EQ(t.field.text(), u"  worldhello");
}

TEST(ControlEdit, APastedLineBreakIsRemoved) {
    Focused t;
    // Of the 14 characters the return, the line feed and the tab are below 32 and drop out, which
    // leaves 11 and puts the caret there. Nothing is put in their place, so the words run
    // together.
    copy_to_clipboard(nullptr, u"one\r\ntwo\tthree");
    t.f.key('V', {VK_CONTROL});
    EXPECT_EQ(t.field.text(), u"onetwothree");
    EXPECT_EQ(t.field.caret(), 11);
}

TEST(ControlEdit, AReadOnlyFieldRefusesEveryChangeButCopies) {
    Focused t;
    t.field.set_text(u"fixed");
    t.field.set_read_only(true);
    // Gives the paste something to insert, so that an unchanged text proves the refusal and not an
    // empty clipboard. It also differs from the field's text, which lets the last check see that a
    // copy took place.
    copy_to_clipboard(nullptr, u"pasted");
    t.field.set_selection(0, 5);
    int before = t.f.text_changes();
    t.f.type(u"x");
    for (UINT key : {VK_BACK, VK_DELETE})
        t.f.key(key);
    t.f.key('V', {VK_CONTROL});
    t.f.key('X', {VK_CONTROL});
    EXPECT_EQ(t.field.text(), u"fixed");
    EXPECT_EQ(t.f.text_changes(), before);
    // The refused keys must also have left the selection alone, or the copy would not bring all
    // five characters.
    t.f.key('C', {VK_CONTROL});
    EXPECT_EQ(clipboard_text(), u"fixed");
}

TEST(ControlEdit, APasswordFieldShowsOnlyItsCharacterAndNeverCopies) {
    Focused t;
    t.field.set_password_char(u'*');
    t.field.set_text(u"secret");
    t.field.set_selection(0, 6);
    // A known text on the clipboard shows up any copy: if one of the four keys below put something
    // there, "before" would be gone.
    copy_to_clipboard(nullptr, u"before");
    t.f.key('C', {VK_CONTROL});
    t.f.key(VK_INSERT, {VK_CONTROL});
    t.f.key('X', {VK_CONTROL});
    t.f.key(VK_DELETE, {VK_SHIFT});
    EXPECT_EQ(clipboard_text(), u"before");
    EXPECT_EQ(t.field.text(), u"secret") << "Cut does not delete either";
    // The description for scripts hides the text as well, with one password character for each of
    // the six.
    nlohmann::ordered_json out;
    t.field.describe(out, false);
    EXPECT_EQ(out["text"], "******");
}

TEST(ControlEdit, TheCaretStaysInViewAndHomeScrollsBack) {
    Focused t;
    // The text box is 96 pixels wide; this is far wider.
    t.f.type(u"the quick brown fox jumps over the lazy dog");
    ASSERT_LT(t.field.scroll(), 0) << "the text scrolled left";
    t.f.show();
    // The end of the text, where the caret is, lies inside the box: the
    // last pixel column of the box's text area shows text, not nothing.
    int right_edge = 10 + 2 + 96;
    bool ink_near_end = false;
    // The box ends at 10 + 2 + 96 = 108, so columns 100 to 107 are searched. One pixel that is not
    // white is enough, as the exact shape depends on the font.
    for (int x = right_edge - 8; x < right_edge; ++x)
        for (int y = 14; y < 30; ++y)
            ink_near_end |= t.f.pixel(x, y) != kWhite;
    EXPECT_TRUE(ink_near_end);
    // Home puts the caret at the start of the text, and the view has to return all the way to 0 to
    // show it.
    t.f.key(VK_HOME);
    EXPECT_EQ(t.field.scroll(), 0);
}

TEST(ControlEdit, StylusSelectsAndADoubleTapTakesAWord) {
    Focused t;
    t.field.set_text(u"ab  cd ef");
    t.f.show();  // paints, so the boundaries are known
    // Drag from the text's start to far right: everything.
    Stylus::down(12, 20);
    // Column 105 is still inside the field but beyond the end of this short text, so the caret
    // lands on the last boundary, 9.
    Stylus::move(105, 20);
    MessagePump::dispatch_pending();
    Stylus::up(105, 20);
    MessagePump::dispatch_pending();
    Stylus::reset();
    EXPECT_EQ(t.field.anchor(), 0);
    EXPECT_EQ(t.field.caret(), 9);

    // Two taps in the middle of "cd".
    int x = 0;
    // Searches for the first column that belongs to boundary 5, between "c" and "d", so the test
    // needs no character widths of its own.
    for (x = 12; x < 110 && t.field.index_at(POINT{x, 20}) < 5; ++x) {
    }
    quick_tap(x, 20);
    EXPECT_EQ(t.selected(), u"") << "one tap places the caret";
    EXPECT_EQ(t.field.caret(), 5);
    quick_tap(x, 20, 2);
    // The selection runs from 4 to 7: a double tap takes the space after the word too, but not the
    // two before it.
    EXPECT_EQ(t.selected(), u"cd ");
}

TEST(ControlEdit, StylusReleaseClicks) {
    Focused t;
    quick_tap(50, 20);
    // Other hook calls may be recorded as well, so the whole list is searched for call number 0
    // sent by this field.
    bool clicked = false;
    for (const HookCall& c : t.f.listener.calls)
        clicked |= c.number == 0 && c.sender == &t.field;
    EXPECT_TRUE(clicked);
}

TEST(ControlEdit, ThePictureDecidesWhatTakesTheStylus) {
    EditForm f;
    ControlEdit field(f.form, u"field");
    ControlEdit bare(f.form, u"bare");
    // The field covers rows 10 to 33, so row 20 is on its picture and row 80 is below it.
    EXPECT_TRUE(field.hit_test(POINT{50, 20}));
    EXPECT_FALSE(field.hit_test(POINT{50, 80}));
    EXPECT_FALSE(bare.hit_test(POINT{50, 100})) << "no picture, no stylus";
}

TEST(ControlEdit, TheCaretBlinksOnTheVirtualClockWhileFocused) {
    Focused t;
    EXPECT_TRUE(t.field.caret_visible());
    MessagePump::advance_and_dispatch(250);
    EXPECT_FALSE(t.field.caret_visible()) << "off after 0.25 s";
    MessagePump::advance_and_dispatch(250);
    EXPECT_TRUE(t.field.caret_visible()) << "on again after 0.5 s";
    // The third quarter second brings the caret into its dark half, so that the key press below
    // has something to change.
    MessagePump::advance_and_dispatch(250);
    t.f.key(VK_END);
    EXPECT_TRUE(t.field.caret_visible()) << "a caret key shows the caret at once";
}

TEST(ControlEdit, WithoutTheFocusNoCaretAndNoBlink) {
    EditForm f;
    ControlEdit field(f.form, u"field");
    // 300 ms is past the first switch at 250 ms, so a blink running without the focus would have
    // had time to act.
    MessagePump::advance_and_dispatch(300);
    EXPECT_FALSE(field.caret_visible());
}

TEST(ControlEdit, SelectionIsDrawnBehindTheSelectedText) {
    Focused t;
    t.field.set_text(u"hello");
    t.field.set_selection(0, 5);
    t.f.show();
    // The picture file is written only when the variable names a folder; the checks below read the
    // screen itself and do not depend on it.
    const char* dir = std::getenv("TESS_SCREENSHOT_DIR");
    if (dir != nullptr)
        device::Screen::current()->screenshot(std::filesystem::path(dir) / "edit_selection.png");
    // One point lies at the start of the selected text and one to the right of its end, so the
    // colour must cover the selection but not the whole field.
    EXPECT_EQ(t.f.pixel(13, 13), kBlue) << "the selection's picture at the text's start";
    EXPECT_EQ(t.f.pixel(105, 13), kWhite) << "the field beyond the text";
}

TEST(ControlEdit, DescribedForScripts) {
    Focused t;
    t.field.set_text(u"abc");
    // Made backward on purpose: the description gives the anchor first and then the caret, and
    // does not sort them.
    t.field.set_selection(3, 1);
    t.field.set_read_only(true);
    nlohmann::ordered_json out;
    t.field.describe(out, false);
    EXPECT_EQ(out["text"], "abc");
    EXPECT_EQ(out["selection"], nlohmann::ordered_json::array({3, 1}));
    EXPECT_EQ(out["read_only"], true);
}

namespace {

// Gives separators as "-" so that one comparison covers both the captions and where the line
// stands.
std::vector<std::u16string> texts_of(const std::vector<device::MenuEntryView>& shown) {
    std::vector<std::u16string> out;
    for (const auto& v : shown)
        out.push_back(v.separator ? u"-" : v.text);
    return out;
}

}  // namespace

TEST(ControlEdit, TheClipboardMenuEnablesWhatCanAct) {
    // Cut needs a selection, a writable field and no password; Copy needs a selection and no
    // password; Delete needs a selection and a writable field; Paste needs only a writable field.
    // Select All goes off when nothing is left to select, even if the selection was made backward,
    // as in the case from 5 to 0.
    struct Case {
        const char* name;
        std::u16string text;
        int anchor, caret;
        bool read_only;
        char16_t password;
        // Cut, Copy, Paste, Delete, Select All
        std::vector<bool> enabled;
    } cases[] = {
        {"a selection", u"hello", 1, 3, false, 0, {true, true, true, true, true}},
        {"no selection", u"hello", 2, 2, false, 0, {false, false, true, false, true}},
        {"all selected", u"hello", 5, 0, false, 0, {true, true, true, true, false}},
        {"empty", u"", 0, 0, false, 0, {false, false, true, false, false}},
        {"read only", u"hello", 1, 3, true, 0, {false, true, false, false, true}},
        {"password", u"hello", 1, 3, false, u'*', {false, false, true, true, true}},
    };
    for (const Case& c : cases) {
        Focused t;
        t.field.set_read_only(c.read_only);
        t.field.set_password_char(c.password);
        t.field.set_text(c.text);
        t.field.set_selection(c.anchor, c.caret);
        PopupPicker picker(u"");
        t.f.key(VK_APPS);
        ASSERT_EQ(texts_of(picker.shown),
                  (std::vector<std::u16string>{u"Cut", u"Copy", u"Paste", u"Delete", u"-",
                                               u"Select All"}))
            << c.name;
        // The separator is left out so that the five flags line up with the table.
        std::vector<bool> enabled;
        for (const auto& v : picker.shown)
            if (!v.separator)
                enabled.push_back(v.enabled);
        EXPECT_EQ(enabled, c.enabled) << c.name;
    }
}

TEST(ControlEdit, TheChosenMenuEntryRuns) {
    // The entries run one after another on the same field, each picker in a block of its own so
    // that it is gone before the next one is made.
    Focused t;
    t.field.set_text(u"hello world");
    t.field.set_selection(0, 6);
    {
        PopupPicker cut(u"Cut");
        t.f.key(VK_APPS);
    }
    EXPECT_EQ(t.field.text(), u"world");
    EXPECT_EQ(clipboard_text(), u"hello ");
    {
        PopupPicker paste(u"Paste");
        // After the cut the caret is at the start, so End moves it to let "hello " go in behind
        // "world".
        t.f.key(VK_END);
        t.f.key(VK_APPS);
    }
    EXPECT_EQ(t.field.text(), u"worldhello ");
    {
        PopupPicker all(u"Select All");
        t.f.key(VK_APPS);
    }
    EXPECT_EQ(t.selected(), u"worldhello ");
    {
        PopupPicker del(u"Delete");
        t.f.key(VK_APPS);
    }
    EXPECT_EQ(t.field.text(), u"");
}

TEST(ControlEdit, AHoldOnTheFieldOpensTheMenuAtThePress) {
    Focused t;
    t.field.set_text(u"hello");
    t.field.set_selection(0, 5);
    PopupPicker copy(u"Copy");
    Stylus::down(40, 20);
    // Dispatching between press and release is what makes this a hold; quick_tap dispatches only
    // after the release.
    MessagePump::dispatch_pending();
    Stylus::up(40, 20);
    MessagePump::dispatch_pending();
    Stylus::reset();
    ASSERT_FALSE(copy.shown.empty());
    // The first entry starts one pixel to the right of the press, at 41, which leaves room for the
    // menu's edge.
    EXPECT_EQ(copy.shown[0].rect.left - 1, 40) << "aligned left at the press";
    // The press that opened the menu must not have cleared the selection, or Copy would have had
    // nothing to take.
    EXPECT_EQ(clipboard_text(), u"hello");
}

TEST(ControlEdit, TheMenuTakesItsCaptionsFromTheLanguageAndDefaultsTheRest) {
    Focused t;
    // The file gives just two of the five captions; the other three must still appear, with their
    // English defaults.
    tess::test::put_bytes(u"/skins/menu.lng",
                          "menuCut Ausschneiden\nmenuSelectAll Alles markieren\n");
    // Stops here if the file does not load, so that a failed load is not taken for a fault in the
    // menu's captions.
    ASSERT_TRUE(t.f.skin.properties->load_strings(u"/skins/menu.lng"));
    t.field.set_text(u"hello");
    PopupPicker picker(u"");
    t.f.key(VK_APPS);
    EXPECT_EQ(texts_of(picker.shown),
              (std::vector<std::u16string>{u"Ausschneiden", u"Copy", u"Paste", u"Delete", u"-",
                                           u"Alles markieren"}));
}
