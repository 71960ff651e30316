// The keyboard as it describes itself to the emulator: the `keys` command's
// JSON, the modes and labels as keys change them, the rectangles on the
// screen, and the `key` and `type` commands staying right after a slide
// that ends on another key than the one the keyboard acts on.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "emulator/Emulator.h"
#include "emulator/ScriptRunner.h"
#include "platform/device/TestDevice.h"

using namespace tess::emulator;

namespace {

class DescriptionTest : public ::testing::Test {
  protected:
    void start(const std::filesystem::path& input_method) {
        InstallSources sources;
        sources.lay_script = TESS_LAY_DEVICE_SCRIPT;
        sources.lenspanel = input_method;
        emulator_ = std::make_unique<Emulator>(sources);
        emulator_->start();
    }

    // Runs script lines; what they print lands in `out`.
    ScriptResult run(const std::string& script) {
        out.str("");
        err.str("");
        std::istringstream in(script);
        return ScriptRunner(*emulator_, out, err).run(in, "test");
    }

    DescribedKeyboard now() {
        auto keyboard = DescribedKeyboard::read(emulator_->host().description());
        EXPECT_TRUE(keyboard);
        return keyboard ? *keyboard : DescribedKeyboard{};
    }

    const DescribedKey* at(const DescribedKeyboard& keyboard, int row, int column) {
        for (const DescribedKey& key : keyboard.keys()) {
            if (key.row == row && key.column == column)
                return &key;
        }
        ADD_FAILURE() << "no key at " << row << ", " << column;
        return nullptr;
    }

    std::string point(const DescribedKey& key) {
        return std::to_string((key.rect.left + key.rect.right) / 2) + " " +
               std::to_string((key.rect.top + key.rect.bottom) / 2);
    }

    tess::device::TestDevice device_;
    std::unique_ptr<Emulator> emulator_;
    std::ostringstream out, err;
};

}  // namespace

TEST_F(DescriptionTest, KeysPrintsEveryKeyWithItsPlaceKindAndLabel) {
    start(TESS_LENSPANEL_PATH);
    ASSERT_EQ(run("keys\n"), ScriptResult::Passed) << err.str();
    const std::string json = out.str();
    // One line: the first key (the shipped skin's "@" at the left edge of
    // the top row, the panel standing on the 26-pixel bar), the last one
    // (enter), the modes.
    EXPECT_EQ(json.find("{\"keys\":[{\"row\":0,\"column\":0,\"kind\":\"edge\",\"label\":\"@\","
                        "\"rect\":[0,214,21,20]},"),
              0u)
        << json;
    EXPECT_NE(
        json.find("{\"row\":3,\"column\":5,\"kind\":\"enter\",\"label\":\"\","
                  "\"rect\":[204,274,36,20]}],"
                  "\"shift\":false,\"locked\":false,\"extra\":false,\"layout\":\"english\"}\n"),
        std::string::npos)
        << json;
    EXPECT_EQ(json.find('\n'), json.size() - 1);
    EXPECT_NE(json.find("\"kind\":\"layout\",\"label\":\"en\""), std::string::npos) << json;

    EXPECT_EQ(run("keys now\n"), ScriptResult::CommandFailed);
    EXPECT_NE(err.str().find("keys takes nothing"), std::string::npos);
}

TEST_F(DescriptionTest, LabelsAndModesFollowTheModifierKeys) {
    start(TESS_LENSPANEL_PATH);
    struct Step {
        const char* line;
        bool shift, locked, extra;
        int row, column;
        const char16_t* kind;
        const char16_t* label;
        char16_t types;
    } steps[] = {
        {"", false, false, false, 0, 1, u"char", u"q", u'q'},
        {"key shift", true, false, false, 0, 1, u"char", u"Q", u'Q'},
        {"key shift", true, true, false, 0, 1, u"char", u"Q", u'Q'},  // a double tap locks
        {"key shift", false, false, false, 0, 1, u"char", u"q", u'q'},
        {"key extra", false, false, true, 0, 1, u"char", u"2", u'2'},
        // The arrow cluster acts as the arrows, shows their pictures and
        // types nothing.
        {"", false, false, true, 1, 5, u"up_arrow", u"", 0},
        {"key shift", true, true, true, 0, 1, u"char", u"@", u'@'},
        // The second page: shift ends, and comes back locked as on the first.
        {"key extra", false, false, true, 0, 1, u"char", u"\u00E2", u'\u00E2'},
        {"", false, false, true, 2, 5, u"down_arrow", u"", 0},
        {"", false, false, true, 1, 7, u"char", u"", 0},  // a key left free
        {"key shift", true, true, true, 0, 1, u"char", u"\u00C2", u'\u00C2'},
        {"key space", false, false, false, 1, 5, u"char", u"g", u'g'},
        // Out of the first page the extra key steps on, out of the second off.
        {"key extra", false, false, true, 0, 0, u"edge", u"1", u'1'},
        {"key extra", false, false, true, 0, 0, u"edge", u"\u00E0", u'\u00E0'},
        {"key extra", false, false, false, 0, 0, u"edge", u"@", u'@'},
    };
    for (const Step& s : steps) {
        ASSERT_EQ(run(std::string(s.line) + "\n"), ScriptResult::Passed) << s.line << err.str();
        const DescribedKeyboard keyboard = now();
        EXPECT_EQ(keyboard.shift(), s.shift) << s.line;
        EXPECT_EQ(keyboard.locked(), s.locked) << s.line;
        EXPECT_EQ(keyboard.extra(), s.extra) << s.line;
        if (const DescribedKey* key = at(keyboard, s.row, s.column)) {
            EXPECT_EQ(key->kind, s.kind) << s.line;
            EXPECT_EQ(key->label, s.label) << s.line;
            EXPECT_EQ(key->types, s.types) << s.line;
        }
    }
    // The layout key shows the next layout's caption after a switch.
    ASSERT_EQ(run("key en\n"), ScriptResult::Passed) << err.str();
    EXPECT_NE(now().layout(), u"english");
    EXPECT_EQ(now().find(u"en"), nullptr);
}

TEST_F(DescriptionTest, TheSecondExtraPageIsDescribedTappedAndTyped) {
    start(TESS_LENSPANEL_PATH);
    ASSERT_EQ(run("key extra\nkey extra\nkeys\n"), ScriptResult::Passed) << err.str();
    const std::string json = out.str();
    // The same fields on either page: extra mode is on, the labels are the
    // second page's.
    EXPECT_EQ(json.find("{\"keys\":[{\"row\":0,\"column\":0,\"kind\":\"edge\","
                        "\"label\":\"\\u00e0\",\"rect\":[0,214,21,20]},"),
              0u)
        << json;
    EXPECT_NE(json.find("],"
                        "\"shift\":false,\"locked\":false,\"extra\":true,"
                        "\"layout\":\"english\"}\n"),
              std::string::npos)
        << json;
    // `key` taps a letter the page shows; `type` finds letters on either
    // page, capitals with shift, and comes back to the layout's letters.
    const std::string script =
        "key \u00F4\nkey space\ntype No\u00EBl! \u0178\u03B0 \u00C7a\n"
        "expect \u00F4 No\u00EBl! \u0178\u03B0 \u00C7a\n";
    EXPECT_EQ(run(script), ScriptResult::Passed) << err.str();
    EXPECT_FALSE(now().extra());

    // Asked for a page: the two the skin has, and none past them.
    IKeyboardDescription* description = emulator_->host().description();
    KeyboardStateInfo state{};
    ASSERT_EQ(description->GetState(&state), S_OK);
    EXPECT_EQ(state.extra_page, 0u);
    EXPECT_EQ(state.extra_pages, 2u);
    KeyboardKeyInfo key{};
    EXPECT_EQ(description->GetKeyWith(0, TRUE, 2, &key), S_OK);
    EXPECT_EQ(key.types, u'\u00C0');
    EXPECT_EQ(description->GetKeyWith(0, FALSE, 3, &key), E_INVALIDARG);
    EXPECT_EQ(description->GetKeyWith(0, FALSE, 0xFFFFFFFFu, &key), E_INVALIDARG);
}

TEST_F(DescriptionTest, KeysTileThePanelWithoutOverlapping) {
    start(TESS_LENSPANEL_PATH);
    const DescribedKeyboard keyboard = now();
    const RECT panel = emulator_->host().panel_rect();
    ASSERT_FALSE(keyboard.keys().empty());
    for (size_t i = 0; i < keyboard.keys().size(); ++i) {
        const RECT a = keyboard.keys()[i].rect;
        EXPECT_GE(a.left, panel.left);
        EXPECT_GE(a.top, panel.top);
        EXPECT_LE(a.right, panel.right);
        EXPECT_LE(a.bottom, panel.bottom);
        for (size_t j = i + 1; j < keyboard.keys().size(); ++j) {
            const RECT b = keyboard.keys()[j].rect;
            const bool apart =
                a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

TEST_F(DescriptionTest, KeyAndTypeStayRightAfterASlideThatEndsOnAnotherKey) {
    start(TESS_LENSPANEL_PATH);
    const DescribedKeyboard keyboard = now();
    const DescribedKey* q = at(keyboard, 0, 1);
    const DescribedKey* w = at(keyboard, 0, 2);
    const DescribedKey* e = at(keyboard, 0, 3);
    const DescribedKey* s = at(keyboard, 1, 2);
    const DescribedKey* shift = keyboard.find(u"shift");
    ASSERT_TRUE(q && w && e && s && shift);
    // Across q, w, e and s, resting on s, then a jump onto shift and the
    // lift there at once: the keyboard takes the pen where it was 65 ms
    // before the lift, on the way from s, and types a character; a
    // keyboard followed by the lift point would believe shift is on.
    const std::string slide = "down " + point(*q) + "\nwait 40\nmove " + point(*w) +
                              "\nwait 40\nmove " + point(*e) + "\nwait 40\nmove " + point(*s) +
                              "\nwait 150\nmove " + point(*shift) + "\nup " + point(*shift) +
                              "\nwait 100\n";
    ASSERT_EQ(run(slide), ScriptResult::Passed) << err.str();
    const std::u16string typed = emulator_->notes().text().text();
    ASSERT_EQ(typed.size(), 1u) << "the slide typed no character";
    EXPECT_FALSE(now().shift());
    ASSERT_EQ(run("key backspace\ntype Ab\nkey shift\nkey X\nexpect AbX\n"), ScriptResult::Passed)
        << err.str();
}

TEST_F(DescriptionTest, AnInputMethodThatDoesNotDescribeItselfIsSaidSo) {
    start(TESS_FAKE_INPUT_METHOD);
    ASSERT_TRUE(emulator_->host().shown());
    EXPECT_EQ(emulator_->host().description(), nullptr);
    for (const char* line : {"keys\n", "key a\n", "type a\n"}) {
        EXPECT_EQ(run(line), ScriptResult::CommandFailed) << line;
        EXPECT_NE(err.str().find("the keyboard does not describe itself"), std::string::npos)
            << line << err.str();
    }
}
