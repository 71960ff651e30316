#include "input_method/KeyboardModes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace tess::input_method;

namespace {

struct Shift {
    bool on, locked;
};

KeyboardModes with(Shift shift, bool extra = false) {
    KeyboardModes m;
    m.shift_on = shift.on;
    m.shift_locked = shift.locked;
    m.extra_mode = extra;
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
        bool extra, quick;
        Shift after;
    } cases[] = {
        {kOff, false, false, kOn},    {kOn, false, true, kLocked},  {kOn, false, false, kOff},
        {kLocked, false, true, kOff}, {kOff, true, false, kLocked}, {kOn, true, false, kLocked},
        {kLocked, true, false, kOff},
    };
    for (const Case& c : cases) {
        const KeyboardModes before = with(c.before, c.extra);
        const KeyboardModes after = before.afterShift(c.quick);
        EXPECT_EQ(after.shift_on, c.after.on)
            << c.before.on << c.before.locked << c.extra << c.quick;
        EXPECT_EQ(after.shift_locked, c.after.locked)
            << c.before.on << c.before.locked << c.extra << c.quick;
        // Shift never changes the mode or the layouts.
        EXPECT_EQ(after.extra_mode, c.extra);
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
    struct Case {
        const char* what;
        Shift before;
        bool extra_before;
        KeyboardModes (KeyboardModes::*step)() const;
        Shift after;
        bool extra_after;
        bool typed_after;
    } cases[] = {
        {"character with shift", kOn, false, &KeyboardModes::afterCharacter, kOff, false, true},
        {"character locked", kLocked, false, &KeyboardModes::afterCharacter, kLocked, false, true},
        {"character in extra", kOff, true, &KeyboardModes::afterCharacter, kOff, true, true},
        {"space locked", kLocked, false, &KeyboardModes::afterSpace, kOff, false, false},
        {"space in extra", kOn, true, &KeyboardModes::afterSpace, kOff, false, false},
        {"extra on", kLocked, false, &KeyboardModes::afterExtra, kOff, true, false},
        {"extra off", kOn, true, &KeyboardModes::afterExtra, kOff, false, false},
    };
    for (const Case& c : cases) {
        const KeyboardModes after = (with(c.before, c.extra_before).*c.step)();
        EXPECT_EQ(after.shift_on, c.after.on) << c.what;
        EXPECT_EQ(after.shift_locked, c.after.locked) << c.what;
        EXPECT_EQ(after.extra_mode, c.extra_after) << c.what;
        EXPECT_EQ(after.typed_since_switch, c.typed_after) << c.what;
    }
    // A space with nothing on changes nothing: the keyboard then skips its
    // redraw.
    EXPECT_EQ(with(kOff).afterSpace(), with(kOff));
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
    KeyboardModes m = with(kLocked, true).afterCharacter();
    m.previous_layout_name = u"b";
    const KeyboardModes again = m.restarted(u"c");
    EXPECT_FALSE(again.shift_on);
    EXPECT_FALSE(again.shift_locked);
    EXPECT_FALSE(again.extra_mode);
    EXPECT_TRUE(again.typed_since_switch);
    EXPECT_EQ(again.layout_name, u"c");
    EXPECT_EQ(again.previous_layout_name, u"c");
}
