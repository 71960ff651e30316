// The typist on the real keyboard, through the device's stylus: the keys it
// taps, read from the keyboard's own description before each tap, make
// exactly the wanted text, switching shift, extra mode and layouts on the
// way.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "emulator/Emulator.h"
#include "emulator/ScriptRunner.h"
#include "emulator/Typist.h"
#include "platform/device/MessagePump.h"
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
        sources.lenspanel = TESS_LENSPANEL_PATH;
        emulator_ = std::make_unique<Emulator>(sources);
        emulator_->start();
        ASSERT_NE(emulator_->host().description(), nullptr);
    }

    Typed type(const std::u16string& text) {
        Typed out;
        std::ostringstream sink;
        ScriptRunner runner(*emulator_, sink, sink);
        const std::size_t before = notes().size();
        Typist typist(
            emulator_->host().description(),
            [&](const DescribedKey& key) {
                if (!key.role().empty())
                    out.roles.push_back(key.role());
                return runner.tap_key(key, 120);
            },
            [](uint32_t ms) { tess::device::MessagePump::advance_and_dispatch(ms); });
        out.ok = typist.type(text, out.error);
        out.text = notes().substr(std::min(before, notes().size()));
        return out;
    }

    const std::u16string& notes() { return emulator_->notes().text().text(); }
    DescribedKeyboard keyboard() {
        auto now = DescribedKeyboard::read(emulator_->host().description());
        EXPECT_TRUE(now);
        return now ? *now : DescribedKeyboard{};
    }
    long count(const Typed& t, const char16_t* role) {
        return std::count(t.roles.begin(), t.roles.end(), std::u16string(role));
    }

    tess::device::TestDevice device_;
    std::unique_ptr<Emulator> emulator_;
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
    EXPECT_FALSE(keyboard().shift());
    Typed run = type(u" NOW");
    EXPECT_EQ(count(run, u"shift"), 2);
    EXPECT_TRUE(keyboard().locked());
    Typed after = type(u"x");
    EXPECT_EQ(after.text, u"x");
    EXPECT_FALSE(keyboard().shift());
}

TEST_F(TypistTest, DigitsGoThroughExtraModeAndALayoutSwitchComesBack) {
    Typed digits = type(u"42");
    EXPECT_EQ(count(digits, u"extra"), 1);
    EXPECT_TRUE(keyboard().extra());
    // Out of the first page the extra key steps through the second.
    Typed back = type(u"a");
    EXPECT_EQ(count(back, u"extra"), 2);
    EXPECT_FALSE(keyboard().extra());
    Typed russian = type(u"\u0434\u0430");
    EXPECT_EQ(keyboard().layout(), u"russian");
    Typed english = type(u"no");
    EXPECT_EQ(english.text, u"no");
    EXPECT_EQ(keyboard().layout(), u"english");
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
