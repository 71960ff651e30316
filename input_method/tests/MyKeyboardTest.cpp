/*
 * Plays pen presses, moves and lifts into a keyboard built on the shipped skin and layouts, and
 * checks what comes out: characters and key events, the lens on the screen, face colours, modes
 * and log lines. Time moves by explicit calls to advance, so thresholds such as the lens delay are
 * tested to the millisecond. Most tests build their own harness, so modes, events and edited
 * resources do not carry over from one to the next. Output arrives by two roads: characters, space
 * and backspace through the callback's events, arrows as injected key messages that are read after
 * the pending messages are dispatched.
 */
#include "input_method/tests/KeyboardHarness.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/log/Log.h"
#include "common/paths/AppPaths.h"

using namespace tess;
using namespace tess::testing;
using tess::input_method::KeyChar;

namespace {

// Positions are {row, column} counted from 0, while hitTest takes x before y. Letter q is in
// column 1 because column 0 of the top row holds another key, which types @ on the letters page.
const KeyPos kQ{0, 1};
const KeyPos kW{0, 2};
const KeyPos kA{1, 1};

// One UTF-16LE settings file with its mark, as the settings program writes.
void writeDeviceText(const std::filesystem::path& file, const std::u16string& text) {
    // Binary mode keeps the newline code unit as its two bytes; a text-mode translation could
    // insert a byte and shift all the units after it. Truncation replaces a shipped file of the
    // same name as a whole.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.put('\xFF').put('\xFE');
    for (char16_t c : text) {
        // Low byte first, matching the mark: the arrow U+2190 is written as 90 21.
        out.put(static_cast<char>(c & 0xFF)).put(static_cast<char>(c >> 8));
    }
}

void setLogSwitch(DWORD value) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    // Opens the key if it exists and creates it otherwise, so the first call works on a registry
    // without it.
    RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\OLMO", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                    &key, &disposition);
    RegSetValueExW(key, u"Log", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
}

// Gives the text after the two-byte mark, or an empty string when the path has no host counterpart
// or the file does not exist. A log that was never written thus fails the caller's first search
// instead of stopping the read.
std::u16string readDeviceText(const std::u16string& device_path) {
    const auto host = tess::device::Device::host_path(device_path);
    std::u16string text;
    if (!host || !std::filesystem::exists(*host)) {
        return text;
    }
    std::string bytes(std::filesystem::file_size(*host), '\0');
    std::ifstream(*host, std::ios::binary).read(bytes.data(), bytes.size());
    // Starts behind the mark and takes whole pairs; an odd last byte is dropped.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        // The casts to uint8_t come before the shift and the OR because char may be signed: a low
        // byte of E0 would otherwise extend to FFE0 and overwrite the high byte.
        text += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                      (static_cast<uint8_t>(bytes[i + 1]) << 8));
    }
    return text;
}

}  // namespace

TEST(MyKeyboard, WritesItsLogLinesInOrder) {
    KeyboardHarness h;
    ASSERT_TRUE(h.ready);
    const std::u16string program = tess::device::Device::program_path();
    // The log file takes its name from the program, here keyboardtest.exe.txt. The paths are
    // computed again after each change of the program path, both here and when the old one is put
    // back below.
    tess::device::Device::set_program_path(u"\\Windows\\keyboardtest.exe");
    init_app_paths();
    CreateDirectoryW(u"\\Temp", nullptr);
    // The switch has to be on before the keyboard is constructed, since the constructor's line is
    // the first one expected.
    setLogSwitch(1);
    {
        // The inner block ends the keyboard's life here, so that the destructor's lines are in the
        // log before it is closed and read.
        MyKeyboard keyboard;
        keyboard.reInit(h.keyboard_window, h.lens_window, h.skin, h.layout);
    }
    setLogSwitch(0);
    get_log();  // closes the file
    tess::device::Device::set_program_path(program);
    init_app_paths();

    const std::u16string log = readDeviceText(u"\\Temp\\keyboardtest.exe.txt");
    // Each search starts one character past the previous match, which is what makes this a test of
    // order. It also makes the two cleanup entries match two different lines: the first from
    // reInit, the second after the destructor's line. Other text between the matches is allowed.
    size_t at = 0;
    for (const char16_t* line :
         {u"MyKeyboard::MyKeyboard()\n", u"(MyKeyboard::reInit)\n", u"cleanup\n",
          u"(MyKeyboard::Init)", u"MyKeyboard::~MyKeyboard()\n", u"cleanup\n"}) {
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::u16string::npos) << std::string(line, line + 12);
        at = found + 1;
    }
}

TEST(MyKeyboard, HitTestOnTheShippedSkinBelongsEdgesToTheNextKey) {
    KeyboardHarness h;
    ASSERT_TRUE(h.ready);
    const SkinKeyRecord& first = h.skin.key_rows[0][0];
    const MyKeyboard& kb = *h.keyboard;
    // A key owns its left and top edge but not its right and bottom one. With a width of 24, x =
    // 23 would still be column 0 and x = 24 column 1, so neighbouring keys neither overlap nor
    // leave a gap.
    EXPECT_EQ(kb.hitTest(0, first.keyboard_rect.height), (KeyPos{1, 0}));
    EXPECT_EQ(kb.hitTest(first.keyboard_rect.width, 0), (KeyPos{0, 1}));
    EXPECT_EQ(kb.hitTest(first.keyboard_rect.width - 1, first.keyboard_rect.height - 1),
              (KeyPos{0, 0}));
    const SkinPoint size = h.skin.keyboard_size();
    // The same rule at the far corner: the last pixel still belongs to the fourth row, and x equal
    // to the full width is already outside.
    EXPECT_EQ(kb.hitTest(size.x - 1, size.y - 1).row, 3);
    EXPECT_EQ(kb.hitTest(size.x, 0), KeyPos::none());
}

TEST(MyKeyboard, ShiftSelectsTheShiftedLineOfTheLayout) {
    KeyboardHarness h;
    ASSERT_TRUE(h.ready);
    EXPECT_EQ(h.keyboard->keyChar(kQ), (KeyChar{u'q', false}));
    h.keyboard->pressShift();
    EXPECT_EQ(h.keyboard->keyChar(kQ), (KeyChar{u'Q', false}));
    // Keys of the fourth row report themselves as function keys, with shift on as well.
    EXPECT_TRUE(h.keyboard->keyChar({3, 0}).is_function);
}

// The harness has already initialised this keyboard once, so the call below is the second time. If
// the margin were added to the skin's own records, it would be added again there and the zoom
// picture would move.
TEST(MyKeyboard, ReInitTwiceKeepsTheZoomKeyboardWhereItWas) {
    KeyboardHarness h;
    ASSERT_TRUE(h.ready);
    auto zoomPixels = [&] {
        std::vector<uint32_t> out;
        BITMAP info{};
        GetObjectW(h.keyboard->zoomBuffer(), sizeof(info), &info);
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        // The bitmap is selected into a memory context to be read. The old object goes back before
        // the context is deleted, so the keyboard's bitmap is free to be selected again.
        HGDIOBJ old = SelectObject(dc, h.keyboard->zoomBuffer());
        // One pixel in nine is enough to notice a moved or altered picture and keeps the slow
        // GetPixel calls few.
        for (int y = 0; y < info.bmHeight; y += 3) {
            for (int x = 0; x < info.bmWidth; x += 3) {
                out.push_back(GetPixel(dc, x, y));
            }
        }
        SelectObject(dc, old);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
        return out;
    };
    const std::vector<uint32_t> first = zoomPixels();
    // Copies, not references: they have to keep the values from before reInit to be worth
    // comparing.
    const auto rows = h.skin.key_rows;
    const auto arrows = h.skin.arrow_records;
    h.keyboard->reInit(h.keyboard_window, h.lens_window, h.skin, h.layout);
    EXPECT_EQ(zoomPixels(), first);
    // The margin is the keyboard's view: the skin's records stay as read.
    EXPECT_EQ(h.skin.key_rows, rows);
    EXPECT_EQ(h.skin.arrow_records, arrows);
    EXPECT_EQ(h.skin.key_rows[0][0].zoom_rect.x, 0);
    // Half a lens of margin: the first key's zoom face starts there.
    const int margin_x = h.keyboard->lensWidth() / 2;
    const int margin_y = h.keyboard->lensHeight() / 2;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, h.keyboard->zoomBuffer());
    // Three pixels left of the margin the buffer is still black, the colour through which the lens
    // composer shows the background; ten pixels inside it the key's face has been drawn.
    EXPECT_EQ(GetPixel(dc, margin_x - 3, margin_y + 10), 0u);
    EXPECT_NE(GetPixel(dc, margin_x + 10, margin_y + 10), 0u);
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

TEST(MyKeyboardTouch, AShortTapNeverShowsTheLensAndRestoresTheScreen) {
    KeyboardHarness h;
    ASSERT_TRUE(h.ready);
    // The place where the lens would open, asked for before the press so that the untouched screen
    // there can be recorded.
    const RECT at = h.keyboard->lensPosition();
    auto pixels = [&] {
        std::vector<uint32_t> out;
        for (int y = at.top; y < at.bottom; ++y) {
            for (int x = at.left; x < at.right; ++x) {
                out.push_back(h.screen()->pixel(x, y));
            }
        }
        return out;
    };
    const std::vector<uint32_t> before = pixels();
    h.down(h.centre(kQ));
    h.advance(60);
    EXPECT_FALSE(h.lensShown());
    h.up(h.centre(kQ));
    // Together with the 60 ms before the lift this goes well past the 70 ms of the lens delay, so
    // a timer left running by the lift would show the lens here.
    h.advance(100);
    EXPECT_FALSE(h.lensShown());
    EXPECT_EQ(pixels(), before);
    EXPECT_EQ(h.callback.typed(), u"q");
}

TEST(MyKeyboardTouch, APressShowsTheLensAfterSeventyMilliseconds) {
    KeyboardHarness h;
    ASSERT_TRUE(h.ready);
    h.down(h.centre(kQ));
    // The two steps pin the delay from both sides: hidden at 69 ms, shown at 70.
    h.advance(69);
    EXPECT_FALSE(h.lensShown());
    h.advance(1);
    EXPECT_TRUE(h.lensShown());
    h.up(h.centre(kQ));
    h.advance(10);
    EXPECT_FALSE(h.lensShown());
}

TEST(MyKeyboardTouch, TheFunctionRowNeverShowsTheLensButSlidingOffDoesAtOnce) {
    KeyboardHarness h;
    ASSERT_TRUE(h.ready);
    const POINT space = h.centre(h.placeOf(u"space"));
    const POINT a = h.centre(kA);
    h.down(space);
    h.advance(300);
    EXPECT_FALSE(h.lensShown());
    // Up to the "a" key in 100 ms; the lens shows as soon as the pen is over
    // another key, without waiting.
    bool left_the_space_key = false;
    // The pen moves in a straight line, a tenth of the way at each step. The flag stays set once
    // the pen has left the space key, so the lens must appear at that very step and remain for the
    // rest of the slide.
    for (int t = 10; t <= 100; t += 10) {
        h.advance(10);
        h.move({space.x + (a.x - space.x) * t / 100, space.y + (a.y - space.y) * t / 100});
        left_the_space_key = left_the_space_key || h.keyboard->currentKey() != h.placeOf(u"space");
        EXPECT_EQ(h.lensShown(), left_the_space_key) << t;
    }
    EXPECT_TRUE(left_the_space_key);
    // Resting on the key for 100 ms matters because a lift takes the key from 65 ms before;
    // without the rest, the lift could pick a key passed on the way.
    for (int t = 0; t < 100; t += 10) {
        h.advance(10);
        h.move(a);
    }
    h.up(a);
    EXPECT_EQ(h.callback.typed(), u"a");
}

TEST(MyKeyboardTouch, ALiftAfterASteadySlideTakesTheKeyOf65MillisecondsBefore) {
    KeyboardHarness h;
    ASSERT_TRUE(h.ready);
    // Row 0 from x 20 to x 104 in 200 ms, a move every 10 ms; the pen leaves
    // the screen over "r" but was over "e" 65 ms before.
    const int y = h.centre(kQ).y;
    h.down({20, y});
    for (int t = 10; t <= 200; t += 10) {
        h.advance(10);
        // The lift comes at 200 ms, so the position that counts is that of 135 ms. The moves
        // around it are at x = 20 + 84 * 130 / 200 = 74 and 20 + 84 * 140 / 200 = 78, over "e" and
        // not over "r" at 104.
        h.move({20 + 84 * t / 200, y});
    }
    EXPECT_EQ(h.keyboard->hitTest(104, y), (KeyPos{0, 4}));
    h.up({104, y});
    EXPECT_EQ(h.callback.typed(), u"e");
}

TEST(MyKeyboardOutput, ShiftGivesOneCapitalTwiceLocksAndSpaceUnlocks) {
    KeyboardHarness h;
    ASSERT_TRUE(h.ready);
    const KeyPos shift = h.placeOf(u"shift");
    h.tap(shift);
    h.tap(kQ);
    h.tap(kQ);
    EXPECT_EQ(h.callback.typed(), u"Qq");
    h.tap(shift);
    // A second press after this short pause locks shift; the next test shows that after 500 ms it
    // turns shift off instead.
    h.advance(200);
    h.tap(shift);
    EXPECT_TRUE(h.keyboard->currentModes().shift_locked);
    h.tap(kQ);
    h.tap(kW);
    // Drops the earlier letters, so that the comparison sees just the pair sent by space and the
    // last check sees just the final q.
    h.callback.events.clear();
    h.tap(h.placeOf(u"space"));
    EXPECT_EQ(h.callback.events,
              (std::vector<CallbackEvent>{vk_event(VK_SPACE, 4), vk_event(VK_SPACE, 6)}));
    EXPECT_FALSE(h.keyboard->currentModes().shift_on);
    h.tap(kQ);
    EXPECT_EQ(h.callback.typed(), u"q");
}

TEST(MyKeyboardOutput, ShiftAfterHalfASecondTurnsOffInsteadOfLocking) {
    KeyboardHarness h;
    ASSERT_TRUE(h.ready);
    const KeyPos shift = h.placeOf(u"shift");
    h.tap(shift);
    h.advance(500);
    h.tap(shift);
    EXPECT_FALSE(h.keyboard->currentModes().shift_on);
    h.tap(kQ);
    EXPECT_EQ(h.callback.typed(), u"q");
}

TEST(MyKeyboardOutput, CharactersAreSentAsADownAndAnUpEvent) {
    KeyboardHarness h;
    ASSERT_TRUE(h.ready);
    h.tap(kQ);
    // One tap gives two events that carry the same character but different flags, and their order
    // is part of the check.
    EXPECT_EQ(h.callback.events, (std::vector<CallbackEvent>{char_event(0x80, 0x80, u'q'),
                                                             char_event(0x40, 0x10000, u'q')}));
}

TEST(MyKeyboardOutput, ExtraModeArrowsAreShiftWrappedKeyEvents) {
    KeyboardHarness h;
    ASSERT_TRUE(h.ready);
    h.tap(h.placeOf(u"extra"));
    EXPECT_TRUE(h.keyboard->currentModes().extraMode());
    h.tap(h.placeOf(u"shift"));  // in extra mode: straight to locked
    EXPECT_TRUE(h.keyboard->currentModes().shift_locked);
    EXPECT_EQ(h.keyboard->effectiveType({2, 5}), h.skin.kind_number(u"down_arrow"));
    // Leaves out whatever the taps on the extra and shift keys may have injected.
    h.injected.clear();
    h.tap({2, 4});  // the left arrow of the cluster
    tess::device::MessagePump::dispatch_pending();
    // Shift goes down before the arrow and up after it, so the receiver sees a shifted arrow. The
    // closing shift-up belongs to this wrapping alone: the keyboard's own shift is still on
    // afterwards.
    EXPECT_EQ(h.injected, (std::vector<KeyEvent>{{WM_KEYDOWN, VK_SHIFT},
                                                 {WM_KEYDOWN, VK_LEFT},
                                                 {WM_KEYUP, VK_LEFT},
                                                 {WM_KEYUP, VK_SHIFT}}));
    EXPECT_TRUE(h.keyboard->currentModes().shift_on);
    EXPECT_TRUE(h.callback.events.empty());
    // Space leaves extra mode and sends a space.
    h.tap(h.placeOf(u"space"));
    EXPECT_FALSE(h.keyboard->currentModes().extraMode());
    EXPECT_EQ(h.callback.events.size(), 2u);
}

TEST(MyKeyboardOutput, TheExtraKeyStepsThroughThePagesTheSkinHas) {
    // The shipped skin has a second page; without it the key flips between
    // the letters and the one page, as it always did.
    const struct {
        const char* what;
        bool second_page;
        std::vector<int> pages;
        std::u16string first_keys;  // what (0, 0) types after each press
    } cases[] = {
        {"two pages", true, {1, 2, 0, 1}, u"1\u00E0@1"},
        {"one page", false, {1, 0, 1, 0}, u"1@1@"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The edit is handed to the constructor because the skin has to be changed before the
        // harness reads it; the case with two pages leaves the files alone.
        KeyboardHarness h(96, 240, 320, [&c](const std::filesystem::path& resources) {
            if (!c.second_page) {
                KeyboardHarness::editSkin(resources, [](std::string& xml) {
                    const std::string end = "</extra_layout2>\n";
                    const size_t from = xml.find("  <extra_layout2>"), to = xml.find(end);
                    ASSERT_NE(to, std::string::npos);
                    // Removes the block from its indentation to the newline after its closing tag.
                    // The count is the end position minus the start, so the surrounding markup
                    // stays whole.
                    xml.erase(from, to + end.size() - from);
                });
            }
        });
        ASSERT_TRUE(h.ready);
        ASSERT_EQ(h.skin.extra_layout2.has_value(), c.second_page);
        const KeyPos extra = h.placeOf(u"extra");
        auto face = [&] { return h.faceColour(extra); };
        const uint32_t normal = face();
        std::vector<int> pages;
        std::u16string first_keys;
        // With two pages the key goes 0, 1, 2 and round to 0, with one page 0, 1, 0. The fourth
        // press shows that the cycle starts again after the letters.
        for (size_t i = 0; i < c.pages.size(); ++i) {
            h.tap(extra);
            const int page = h.keyboard->currentModes().extra_page;
            pages.push_back(page);
            first_keys += h.keyboard->keyChar({0, 0}).ch;
            // The extra key shows its pressed face on every page.
            EXPECT_EQ(face() != normal, page != 0) << i;
        }
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(first_keys, c.first_keys);
    }
}

TEST(MyKeyboardOutput, TheSecondPageTypesItsLettersShiftsAndKeepsTheArrows) {
    KeyboardHarness h;
    ASSERT_TRUE(h.ready);
    ASSERT_TRUE(h.skin.extra_layout2.has_value());
    h.tap(h.placeOf(u"extra"));
    h.tap(h.placeOf(u"extra"));
    ASSERT_EQ(h.keyboard->currentModes().extra_page, 2);
    h.tap({0, 0});
    h.tap({2, 1});
    // Shift goes straight to locked, as on the first page: capitals.
    h.tap(h.placeOf(u"shift"));
    EXPECT_TRUE(h.keyboard->currentModes().shift_locked);
    h.tap({0, 0});
    h.tap({1, 0});
    // A key past the end of its row's characters types nothing.
    h.tap({1, 10});
    // Four characters from five taps: the first two in small form, the next two as capitals under
    // the lock, and none from {1, 10}. Two capitals in a row also show that the lock outlasts a
    // character.
    EXPECT_EQ(h.callback.typed(), u"\u00E0\u03CB\u00C0\u0152");
    EXPECT_EQ(h.keyboard->currentModes().extra_page, 2);
    // The arrow cluster acts, with shift held around the arrow.
    EXPECT_EQ(h.keyboard->effectiveType({1, 5}), h.skin.kind_number(u"up_arrow"));
    h.injected.clear();
    h.tap({2, 6});
    tess::device::MessagePump::dispatch_pending();
    EXPECT_EQ(h.injected, (std::vector<KeyEvent>{{WM_KEYDOWN, VK_SHIFT},
                                                 {WM_KEYDOWN, VK_RIGHT},
                                                 {WM_KEYUP, VK_RIGHT},
                                                 {WM_KEYUP, VK_SHIFT}}));
    // Space leaves the page and the lock, and sends a space.
    h.callback.events.clear();
    h.tap(h.placeOf(u"space"));
    EXPECT_EQ(h.keyboard->currentModes().extra_page, 0);
    EXPECT_FALSE(h.keyboard->currentModes().shift_on);
    EXPECT_EQ(h.callback.events,
              (std::vector<CallbackEvent>{vk_event(VK_SPACE, 4), vk_event(VK_SPACE, 6)}));
}

TEST(MyKeyboardOutput, HoldingBackspaceRepeatsFromAboutNineTenthsOfASecond) {
    KeyboardHarness h;
    ASSERT_TRUE(h.ready);
    const POINT backspace = h.centre(h.placeOf(u"backspace"));
    h.down(backspace);
    h.advance(1300);
    // Each repeat is a pair of events, so three repeats make six. The press itself has sent
    // nothing yet, and the next repeat would fall at 1.35 s, after this point. The lift then adds
    // the last pair.
    EXPECT_EQ(h.callback.events.size(), 6u);  // three repeats at 0.9, 1.05 and 1.2 s
    h.up(backspace);
    EXPECT_EQ(h.callback.events.size(), 8u);
    for (size_t i = 0; i < h.callback.events.size(); ++i) {
        EXPECT_EQ(h.callback.events[i], vk_event(VK_BACK, i % 2 ? 6 : 4));
    }
}

TEST(MyKeyboardOutput, TheLayoutKeyCyclesWithoutTypingAndTogglesBackAfterTyping) {
    KeyboardHarness h;
    ASSERT_TRUE(h.ready);
    // The names are deliberately out of alphabetical order here, so the sequence seen below cannot
    // come from the order of the file.
    writeDeviceText(h.resources() / "layouts/layouts.ini", u"german= \nenglish= \nfrench= \n");
    const KeyPos key = h.placeOf(u"layout");
    std::vector<std::u16string> seen;
    for (int i = 0; i < 4; ++i) {
        h.tap(key);
        seen.push_back(h.keyboard->currentModes().layout_name);
    }
    // The table's order is that of the names.
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"french", u"german", u"english", u"french"}));
    EXPECT_EQ(h.layout.name, u"french");
    EXPECT_TRUE(h.callback.events.empty());
    h.tap(kQ);
    // Typing has ended the cycling, so this press returns to the layout used before french, which
    // is english, instead of going on to german. The press after it, with nothing typed in
    // between, leads to french.
    h.tap(key);
    EXPECT_EQ(h.keyboard->currentModes().layout_name, u"english");
    h.tap(key);
    EXPECT_EQ(h.keyboard->currentModes().layout_name, u"french");
}

// Screens as a person sees them: written to build/screenshots/ and looked at.
TEST(MyKeyboardScreens, TheKeyboardAShownLensAndTheExtraMode) {
    // The notes page behind the lens, as the screen holds it (0x00RRGGBB).
    constexpr uint32_t kPage = 0x00ECF0E8;
    const struct {
        int dpi, width, height;
        const char* name;
    } devices[] = {{96, 240, 320, "96"}, {192, 480, 640, "192"}};
    for (const auto& d : devices) {
        KeyboardHarness h(d.dpi, d.width, d.height);
        ASSERT_TRUE(h.ready);
        EXPECT_FALSE(h.screenshot(std::string("keyboard_") + d.name).empty());
        const POINT g = h.centre({1, 5});
        // The key's centre is relative to the keyboard, so the panel's origin is added to reach
        // the same point on the screen.
        EXPECT_NE(h.screen()->pixel(h.panel_rect.left + g.x, h.panel_rect.top + g.y), 0u);

        h.down(g);
        h.advance(100);
        h.move(g);
        h.move(g);
        EXPECT_TRUE(h.lensShown());
        EXPECT_FALSE(h.screenshot(std::string("lens_") + d.name).empty());
        const RECT at = h.keyboard->lensPosition();
        const int cx = (at.left + at.right) / 2, cy = (at.top + at.bottom) / 2;
        // Outside the circle (the corner) the lens shows the page behind it;
        // at the centre the enlarged pressed key, blended with it.
        EXPECT_EQ(h.screen()->pixel(at.left, at.top), kPage) << d.name;
        EXPECT_NE(h.screen()->pixel(cx, cy), kPage) << d.name;
        h.up(g);
        // The lens centre lies over the page above the keyboard, so after the lift the page colour
        // must be back there.
        EXPECT_EQ(h.screen()->pixel(cx, cy), kPage) << d.name;

        // Extra mode with shift locked: the arrow cluster and both modifier
        // keys pressed.
        h.tap(h.placeOf(u"extra"));
        // The order matters: pressed in extra mode, shift locks with a single tap.
        h.tap(h.placeOf(u"shift"));
        EXPECT_FALSE(h.screenshot(std::string("extra_") + d.name).empty());
    }
}

TEST(MyKeyboardOutput, AKeyBeyondTheEndOfItsLineOrWithAnArrowTypesNothing) {
    KeyboardHarness h;
    ASSERT_TRUE(h.ready);
    // The first line has three characters, so columns 0 to 2 of the top row have something to
    // show, and the layout has no other rows. The file must be written before Init reads it by
    // name.
    writeDeviceText(h.resources() / "layouts/tiny.lay", u"short ti\nline1 a\u2190b\n");
    h.layout.Init(u"tiny");
    h.keyboard->redrawAll();
    h.tap({0, 5});
    EXPECT_TRUE(h.keyboard->currentKey().isNone());  // released like a character key
    h.tap({2, 0});                                   // a row the layout does not have at all
    // An arrow glyph makes the key a function key of its own kind, which for
    // a character kind does nothing.
    h.tap({0, 1});
    EXPECT_TRUE(h.callback.events.empty());
    // The key after the arrow still types its own character: the arrow takes up its column and
    // does not shift those behind it.
    h.tap({0, 2});
    EXPECT_EQ(h.callback.typed(), u"b");
}

TEST(MyKeyboardOutput, AFifthRowActsAsFunctionKeysLikeTheFourth) {
    // The shipped skin with one more row: a space key and a character key.
    KeyboardHarness h(96, 240, 320, [](const std::filesystem::path& resources) {
        KeyboardHarness::editSkin(resources, [](std::string& xml) {
            const std::string row =
                "<row type=\"char\"><key type=\"space\">space</key><key>x</key></row>";
            // Searches from the end for the closing tag including its bracket, so the tag of
            // extra_layout2 does not match. The new row becomes the last one of that block and
            // ends up as row 4.
            xml.insert(xml.rfind("</extra_layout>"), row);
        });
    });
    ASSERT_TRUE(h.ready);
    ASSERT_EQ(h.skin.key_rows.size(), 5u);
    EXPECT_TRUE(h.keyboard->keyChar({4, 1}).is_function);
    h.tap({4, 1});  // a character kind in the function rows: nothing
    EXPECT_TRUE(h.callback.events.empty());
    h.tap({4, 0});
    EXPECT_EQ(h.callback.events,
              (std::vector<CallbackEvent>{vk_event(VK_SPACE, 4), vk_event(VK_SPACE, 6)}));
}

TEST(MyKeyboardTouch, ALiftOutsideTheKeyboardDoesNothingAndHidesTheLens) {
    KeyboardHarness h;
    ASSERT_TRUE(h.ready);
    h.down(h.centre(kA));
    h.advance(100);
    EXPECT_TRUE(h.lensShown());
    // The pen keeps its capture above the keyboard, where no key is.
    for (int t = 0; t < 100; t += 10) {
        // The pen stays outside for 100 ms, longer than the 65 ms a lift looks back, so the "a"
        // key is no longer the one the lift finds.
        h.advance(10);
        h.move({h.centre(kA).x, -40});
    }
    h.up({h.centre(kA).x, -40});
    EXPECT_FALSE(h.lensShown());
    EXPECT_TRUE(h.callback.events.empty());
    EXPECT_TRUE(h.keyboard->currentKey().isNone());
}

TEST(MyKeyboardTouch, WithoutThePenCaptureTheLensTimerOnlyRedraws) {
    KeyboardHarness h;
    ASSERT_TRUE(h.ready);
    h.down(h.centre(kA));
    // The capture is taken away before the 70 ms are over, so the lens timer finds the pen gone,
    // leaves the lens hidden and clears the current key.
    ReleaseCapture();
    h.advance(100);
    EXPECT_FALSE(h.lensShown());
    EXPECT_TRUE(h.keyboard->currentKey().isNone());
    h.up(h.centre(kA));
}

TEST(MyKeyboardDrawing, ShiftKeepsItsPressedFaceWhileOnAndThePenPassesOverIt) {
    KeyboardHarness h;
    ASSERT_TRUE(h.ready);
    const KeyPos shift = h.placeOf(u"shift");
    auto face = [&] { return h.faceColour(shift); };
    const uint32_t normal = face();
    h.tap(shift);
    const uint32_t pressed = face();
    EXPECT_NE(pressed, normal);
    const KeyPos z{2, 2};
    // The press begins on shift but ends on z. Keys act at the lift, so shift is not toggled by
    // being touched and is still on when z is typed.
    h.down(h.centre(shift));
    for (int t = 0; t < 100; t += 10) {
        h.advance(10);
        h.move(h.centre(z));
    }
    EXPECT_EQ(h.keyboard->currentKey(), z);
    EXPECT_EQ(face(), pressed);
    h.up(h.centre(z));
    EXPECT_EQ(h.callback.typed(), u"Z");
    // The single shifted letter has used shift up, and the key's face goes back to exactly its
    // first colour.
    EXPECT_EQ(face(), normal);
}
