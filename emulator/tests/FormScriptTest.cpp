// The script commands on framework forms: `describe` lists the forms on the
// screen with their controls, `tap-control` taps a control by its path,
// `expect-control` checks the text a control describes, and an unknown form
// or control stops the script naming it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "emulator/Emulator.h"
#include "emulator/tests/FakeSources.h"
#include "emulator/ScriptRunner.h"
#include "emulator/tests/ScriptRun.h"
#include "platform/device/MessagePump.h"
#include "skin/application/Application.h"
#include "skin/controls/edit/ControlEdit.h"
#include "skin/forms/Form.h"
#include "skin/forms/tests/fixtures/FormTestDevice.h"
#include "skin/forms/tests/fixtures/ProbeControl.h"

using namespace tess::emulator;
using tess::skin::Form;
using tess::skin::test::FormTestDevice;
using tess::skin::test::Journal;
using tess::skin::test::ProbeControl;

namespace {

// The emulated device with the test form "Centred" shown above the notes.
struct FormOnScreen {
    FormTestDevice device;
    tess::Application app{nullptr};
    Emulator emulator{fake_sources()};
    // The shell and the notes first, so that the form opens above them.
    bool started = (emulator.start(), true);
    Form form{nullptr, &device.properties(), u"Centred"};
    Journal journal;
    ProbeControl ok{form, u"ok", journal};          // (10, 10) 80 x 30
    ProbeControl cancel{form, u"cancel", journal};  // (110, 10) 80 x 30
};

}  // namespace

TEST(FormScript, DescribeListsTheFormsOnTheScreen) {
    FormOnScreen s;
    ScriptRun r = run(s.emulator, "describe\n");
    ASSERT_EQ(r.result, ScriptResult::Passed) << r.err;
    auto json = nlohmann::ordered_json::parse(r.out);
    ASSERT_EQ(json["forms"].size(), 1u) << r.out;
    const auto& form = json["forms"][0];
    EXPECT_EQ(form["form"], "Centred");
    // Centred above the input panel: the visible desktop runs from 26 to 214.
    EXPECT_EQ(form["rect"], nlohmann::ordered_json({20, 70, 200, 100}));
    ASSERT_EQ(form["controls"].size(), 2u);
    EXPECT_EQ(form["controls"][1]["name"], "cancel");
    EXPECT_EQ(form["controls"][1]["rect"], nlohmann::ordered_json({110, 10, 80, 30}));
}

TEST(FormScript, TapControlTapsTheCentreOfTheControl) {
    FormOnScreen s;
    ScriptRun r = run(s.emulator, "tap-control Centred.cancel\n");
    ASSERT_EQ(r.result, ScriptResult::Passed) << r.err;
    // The control's centre (150, 25) in the form's client area.
    ASSERT_GE(s.journal.size(), 2u);
    EXPECT_EQ(s.journal.front(), "cancel:entered");
    EXPECT_EQ(s.journal[1], "cancel:left_down(150,25)");
    EXPECT_EQ(s.journal.back(), "cancel:left_up(150,25)");
}

TEST(FormScript, UnknownFormsControlsAndRowsStopTheScript) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"tap-control Settings.btnOk", "no form Settings on the screen"},
        {"tap-control Centred.nope", "form Centred has no control nope"},
        {"tap-control Centred.ok.inner", "form Centred.ok has no control inner"},
        {"tap-control Centred", "wants a control"},
        {"tap-control Centred.ok 3", "row 3 of Centred.ok is not on view"},
        {"tap-control Centred.ok x", "tap-control takes PATH [ROW]"},
        {"describe now", "describe takes nothing"},
    };
    FormOnScreen s;
    for (const Case& c : cases) {
        ScriptRun r = run(s.emulator, std::string(c.line) + "\n");
        EXPECT_EQ(r.result, ScriptResult::CommandFailed) << c.line;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.line << ": " << r.err;
    }
    EXPECT_TRUE(s.journal.empty());
}

TEST(FormScript, ExpectControlChecksTheDescribedTextAndGoesOn) {
    FormTestDevice device;
    tess::Application app{nullptr};
    Emulator emulator{fake_sources()};
    emulator.start();
    Form form{nullptr, &device.properties(), u"Centred"};
    tess::skin::ControlEdit field{form, u"ok"};
    field.set_text(u"caf\u00e9 au lait");
    struct Case {
        const char* script;
        ScriptResult result;
        const char* message;  // in the diagnostics; empty for none
    } cases[] = {
        {"expect-control Centred.ok caf\xc3\xa9 au lait\n", ScriptResult::Passed, ""},
        {"expect-control Centred.ok cafe\nexpect-control Centred.ok caf\xc3\xa9 au lait\n",
         ScriptResult::ExpectationFailed,
         "test:1: expectation failed: wanted \"cafe\", Centred.ok shows"},
        {"expect-control Centred.nope x\n", ScriptResult::ExpectationFailed,
         "form Centred has no control nope"},
        {"expect-control Centred.ok\n", ScriptResult::ExpectationFailed, "wanted \"\""},
        {"expect-control\n", ScriptResult::CommandFailed, "expect-control takes PATH TEXT"},
    };
    for (const Case& c : cases) {
        ScriptRun r = run(emulator, c.script);
        EXPECT_EQ(r.result, c.result) << c.script << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << ": " << r.err;
    }
    field.set_password_char(u'*');
    field.set_text(u"pin");
    EXPECT_EQ(run(emulator, "expect-control Centred.ok ***\n").result, ScriptResult::Passed)
        << "a password field describes its password characters";
}
