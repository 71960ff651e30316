#include "input_method/KeyboardModes.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace tess::input_method;

namespace {

struct Shift {
    bool on, locked;
};

// `page`: the extra mode's page, 0 for off.
KeyboardModes with(Shift shift, int page = 0) {
    KeyboardModes m;
    m.shift_on = shift.on;
    m.shift_locked = shift.locked;
    m.extra_page = page;
    m.layout_name = u"a";
    m.previous_layout_name = u"a";
    return m;
}

const Shift kOff{false, false}, kOn{true, false}, kLocked{true, true};

// The layout key pressed on a list, as the keyboard finds the next name.
KeyboardModes pressLayout(const KeyboardModes& m, const std::vector<std::u16string>& list) {
    std::optional<std::u16string> next;
    bool previous_listed = false;
    if (!list.empty()) {
        next = list.front();
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] == m.layout_name) {
                next = list[(i + 1) % list.size()];
            }
            previous_listed = previous_listed || list[i] == m.previous_layout_name;
        }
    }
    return m.afterLayoutKey(next, previous_listed);
}

}  // namespace

TEST(KeyboardModes, ShiftPressesLockAndRelease) {
    struct Case {
        Shift before;
        int page;
        bool quick;
        Shift after;
    } cases[] = {
        {kOff, 0, false, kOn},     {kOn, 0, true, kLocked},   {kOn, 0, false, kOff},
        {kLocked, 0, true, kOff},  {kOff, 1, false, kLocked}, {kOn, 1, false, kLocked},
        {kLocked, 1, false, kOff}, {kOff, 2, false, kLocked}, {kLocked, 2, true, kOff},
    };
    for (const Case& c : cases) {
        const KeyboardModes before = with(c.before, c.page);
        const KeyboardModes after = before.afterShift(c.quick);
        EXPECT_EQ(after.shift_on, c.after.on)
            << c.before.on << c.before.locked << c.page << c.quick;
        EXPECT_EQ(after.shift_locked, c.after.locked)
            << c.before.on << c.before.locked << c.page << c.quick;
        // Shift never changes the mode, its page or the layouts.
        EXPECT_EQ(after.extra_page, c.page);
        EXPECT_EQ(after.layout_name, before.layout_name);
        // Only the press that turns shift on unlocked starts the double tap.
        EXPECT_EQ(after.shiftTurnedOnFrom(before), !c.before.on && c.after.on && !c.after.locked);
    }
}

TEST(KeyboardModes, DoubleTapLocksAndAThirdPressReleases) {
    KeyboardModes m = with(kOff);
    m = m.afterShift(false);
    m = m.afterShift(true);
    EXPECT_TRUE(m.shift_locked);
    m = m.afterShift(true);
    EXPECT_FALSE(m.shift_on);
    EXPECT_FALSE(m.shift_locked);
}

TEST(KeyboardModes, SpaceExtraAndCharactersClearWhatTheyShould) {
    const auto character = [](const KeyboardModes& m) { return m.afterCharacter(); };
    const auto space = [](const KeyboardModes& m) { return m.afterSpace(); };
    const auto extra = [](const KeyboardModes& m) { return m.afterExtra(1); };
    const auto extra_of_two = [](const KeyboardModes& m) { return m.afterExtra(2); };
    struct Case {
        const char* what;
        Shift before;
        int page_before;
        std::function<KeyboardModes(const KeyboardModes&)> step;
        Shift after;
        int page_after;
        bool typed_after;
    } cases[] = {
        {"character with shift", kOn, 0, character, kOff, 0, true},
        {"character locked", kLocked, 0, character, kLocked, 0, true},
        {"character in extra", kOff, 1, character, kOff, 1, true},
        {"character on page 2, locked", kLocked, 2, character, kLocked, 2, true},
        {"space locked", kLocked, 0, space, kOff, 0, false},
        {"space in extra", kOn, 1, space, kOff, 0, false},
        {"space on page 2", kLocked, 2, space, kOff, 0, false},
        // One page: the extra key flips the mode.
        {"extra on", kLocked, 0, extra, kOff, 1, false},
        {"extra off", kOn, 1, extra, kOff, 0, false},
        // Two pages: off, page 1, page 2, off; shift ends at every step.
        {"extra on, two pages", kOn, 0, extra_of_two, kOff, 1, false},
        {"extra to page 2", kLocked, 1, extra_of_two, kOff, 2, false},
        {"extra off from page 2", kLocked, 2, extra_of_two, kOff, 0, false},
        // A page the skin does not have (the skin changed) leaves the mode.
        {"extra off from a page past the last", kOff, 2, extra, kOff, 0, false},
    };
    for (const Case& c : cases) {
        const KeyboardModes after = c.step(with(c.before, c.page_before));
        EXPECT_EQ(after.shift_on, c.after.on) << c.what;
        EXPECT_EQ(after.shift_locked, c.after.locked) << c.what;
        EXPECT_EQ(after.extra_page, c.page_after) << c.what;
        EXPECT_EQ(after.extraMode(), c.page_after != 0) << c.what;
        EXPECT_EQ(after.typed_since_switch, c.typed_after) << c.what;
    }
    // A space with nothing on changes nothing: the keyboard then skips its
    // redraw.
    EXPECT_EQ(with(kOff).afterSpace(), with(kOff));
}

TEST(KeyboardModes, ExtraKeyCyclesThroughThePagesTheSkinHas) {
    // Pages 0 (as a skin without any extra row reads) and 1 both flip.
    for (const int pages : {0, 1, 2}) {
        KeyboardModes m = with(kOff);
        std::vector<int> seen;
        for (int i = 0; i < 6; ++i) {
            m = m.afterExtra(pages);
            seen.push_back(m.extra_page);
        }
        const std::vector<int> expected =
            pages == 2 ? std::vector<int>{1, 2, 0, 1, 2, 0} : std::vector<int>{1, 0, 1, 0, 1, 0};
        EXPECT_EQ(seen, expected) << pages;
    }
}

TEST(KeyboardModes, LayoutKeyCyclesWithoutTypingAndTogglesAfterIt) {
    const std::vector<std::u16string> list = {u"a", u"b", u"c"};
    KeyboardModes m = with(kOff);
    std::vector<std::u16string> seen;
    for (int i = 0; i < 3; ++i) {
        m = pressLayout(m, list);
        seen.push_back(m.layout_name);
    }
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"b", u"c", u"a"}));

    m = with(kOff);
    m = pressLayout(m, list);  // a -> b
    m = m.afterCharacter();
    m = pressLayout(m, list);  // typed: back to a
    EXPECT_EQ(m.layout_name, u"a");
    EXPECT_EQ(m.previous_layout_name, u"b");
    EXPECT_FALSE(m.typed_since_switch);
    m = pressLayout(m, list);  // no typing: cycling resumes from a
    EXPECT_EQ(m.layout_name, u"b");
}

TEST(KeyboardModes, AfterTypingTheLayoutBeforeIsNotReturnedToOnceUnticked) {
    KeyboardModes m = pressLayout(with(kOff), {u"a", u"b", u"c"});  // a -> b
    m = m.afterCharacter();
    // "a" was unticked while "b" was in use: the press steps on instead.
    m = pressLayout(m, {u"b", u"c"});
    EXPECT_EQ(m.layout_name, u"c");
    EXPECT_FALSE(m.typed_since_switch);
}

TEST(KeyboardModes, LayoutKeyOnAnEmptyOrForeignList) {
    // A current name that is not listed steps to the first listed.
    KeyboardModes m = with(kOff).restarted(u"gone");
    EXPECT_EQ(pressLayout(m, {u"x", u"y"}).layout_name, u"x");
    // No active layout at all: English, also as the previous one.
    m = m.afterCharacter();
    const KeyboardModes none = m.afterLayoutKey(std::nullopt, false);
    EXPECT_EQ(none.layout_name, u"english");
    EXPECT_EQ(none.previous_layout_name, u"english");
    EXPECT_FALSE(none.typed_since_switch);
}

TEST(KeyboardModes, RestartEndsModesButKeepsTyping) {
    KeyboardModes m = with(kLocked, 2).afterCharacter();
    m.previous_layout_name = u"b";
    const KeyboardModes again = m.restarted(u"c");
    EXPECT_FALSE(again.shift_on);
    EXPECT_FALSE(again.shift_locked);
    EXPECT_EQ(again.extra_page, 0);
    EXPECT_TRUE(again.typed_since_switch);
    EXPECT_EQ(again.layout_name, u"c");
    EXPECT_EQ(again.previous_layout_name, u"c");
}
