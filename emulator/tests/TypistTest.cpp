// The typist against the keyboard's rules as the mirror keeps them: the
// keys it taps, read the way the keyboard reads them, make exactly the
// wanted text, switching shift, extra mode and layouts on the way.
#include <gtest/gtest.h>

#include <algorithm>

#include "emulator/DeviceInstaller.h"
#include "emulator/Typist.h"
#include "platform/device/Clock.h"
#include "platform/device/TestDevice.h"

using namespace tess::emulator;

namespace {

struct Typed {
    std::u16string text;
    std::vector<std::u16string> roles;  // function keys tapped, in order
    bool ok = false;
    std::string error;
};

class TypistTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InstallSources sources;
        sources.lay_script = TESS_LAY_DEVICE_SCRIPT;
        DeviceInstaller installer(sources);
        ASSERT_TRUE(installer.lay_resource_tree());
        ASSERT_TRUE(mirror_.init());
    }

    Typed type(const std::u16string& text) {
        Typed out;
        Typist typist(
            mirror_,
            [&](KeyAt key) {
                std::u16string role = mirror_.role(key);
                if (role.empty())
                    out.text += mirror_.character(key);
                else if (role == u"space")
                    out.text += u' ';
                else if (role == u"enter")
                    out.text += u'\n';
                if (!role.empty())
                    out.roles.push_back(role);
                tess::device::Clock::advance_ms(180);
                mirror_.tapped(key, tess::device::Clock::now_ms());
                return true;
            },
            [](uint32_t ms) { tess::device::Clock::advance_ms(ms); });
        out.ok = typist.type(text, out.error);
        return out;
    }

    long count(const Typed& t, const char16_t* role) {
        return std::count(t.roles.begin(), t.roles.end(), std::u16string(role));
    }

    tess::device::TestDevice device_;
    KeyboardMirror mirror_;
};

}  // namespace

TEST_F(TypistTest, TextsComeOutAsWritten) {
    const std::u16string texts[] = {
        u"Hello, World!",
        u"Call 911 at 10:45, room 7.",
        u"say HELLO loud",
        u"two\nlines",
        u"Ok\u043C\u0438\u0440 back",  // Russian in the middle of English
        u"(a+b)=c?",
    };
    for (const std::u16string& text : texts) {
        Typed t = type(text);
        EXPECT_TRUE(t.ok) << t.error;
        EXPECT_EQ(t.text, text);
    }
}

TEST_F(TypistTest, ACapitalTakesOneShiftAndARunOfCapitalsLocksIt) {
    Typed one = type(u"Hi");
    EXPECT_EQ(count(one, u"shift"), 1);
    EXPECT_FALSE(mirror_.shift_on());
    Typed run = type(u" NOW");
    EXPECT_EQ(count(run, u"shift"), 2);
    EXPECT_TRUE(mirror_.shift_locked());
    Typed after = type(u"x");
    EXPECT_EQ(after.text, u"x");
    EXPECT_FALSE(mirror_.shift_on());
}

TEST_F(TypistTest, DigitsGoThroughExtraModeAndALayoutSwitchComesBack) {
    Typed digits = type(u"42");
    EXPECT_EQ(count(digits, u"extra"), 1);
    EXPECT_TRUE(mirror_.extra_mode());
    Typed back = type(u"a");
    EXPECT_EQ(count(back, u"extra"), 1);
    Typed russian = type(u"\u0434\u0430");
    EXPECT_EQ(mirror_.layout_name(), u"russian");
    Typed english = type(u"no");
    EXPECT_EQ(english.text, u"no");
    EXPECT_EQ(mirror_.layout_name(), u"english");
    // Typed after a switch, one layout press toggles back to the layout before.
    EXPECT_EQ(count(english, u"layout"), 1);
    EXPECT_GE(count(russian, u"layout"), 1);
}

TEST_F(TypistTest, ACharacterThatNoKeyMakesIsAnError) {
    Typed t = type(u"a\u2603");
    EXPECT_FALSE(t.ok);
    EXPECT_EQ(t.error, "no key of the keyboard types U+2603");
    EXPECT_EQ(t.text.substr(0, 1), u"a");
}
