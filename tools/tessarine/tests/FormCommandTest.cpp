// `form` on the framework's test form: the rectangles after anchoring in
// the design size and after a resize, the plain controls of --all, the
// focus path of --tab, and the fatal report of a form the skin lacks.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/device/TestDevice.h"
#include "tools/tessarine/Tool.h"
#include "tools/tests/RunProgram.h"

namespace {

// Every instance puts the test form's skin at /skins/test.skin under its own device root. A test
// may call run several times on one instance; status then belongs to the latest call.
class FormDevice {
  public:
    // The folder has to exist before the copy, because copy_file creates no parent folders. Both
    // calls throw on failure, so a skin that cannot be copied stops the test here and not later as
    // a puzzling answer from the tool.
    FormDevice() {
        std::filesystem::create_directories(device_.root() / "skins");
        std::filesystem::copy_file(TESS_TEST_FORM_SKIN, device_.root() / "skins" / "test.skin");
    }
    std::string run(std::vector<std::string> args) {
        // The fixed arguments go in front, so a test gives only what follows the skin's path:
        // run({"Main", "--all"}) becomes --device ROOT form /skins/test.skin Main --all.
        args.insert(args.begin(),
                    {"--device", device_.root().string(), "form", "/skins/test.skin"});
        std::ostringstream out, err;
        status = tess::tool::run_tool(args, out, err);
        return out.str();
    }
    const std::filesystem::path& root() const { return device_.root(); }
    // Stays -1 until the first run, a value that none of the tests expects.
    int status = -1;

  private:
    tess::device::TestDevice device_;
};

// In the design size of 240 x 200 the panel spans the full width and ends at the bottom edge, 150
// + 50 = 200. A resize changes the rectangle, so this text fits only the unresized form.
const char* const kPanel =
    R"({"name":"panelMain","class":"ControlPanel","rect":[0,150,240,50],"z":5,"tab":0,)"
    R"("visible":true,"enabled":true,"focusable":false,"controls":[]})";

// Answers are compared as text, so the order of the keys here must match the tool's. The three
// flags are fixed at true: a disabled or hidden control needs its own text.
std::string plain(const char* name, int x, int y, int w, int h, int z, int tab) {
    std::ostringstream s;
    s << R"({"name":")" << name << R"(","class":"Control","rect":[)" << x << ',' << y << ',' << w
      << ',' << h << R"(],"z":)" << z << R"(,"tab":)" << tab
      << R"(,"visible":true,"enabled":true,"focusable":true})";
    return s.str();
}

}  // namespace

TEST(FormCommand, PrintsTheAutoControlsInTheDesignSize) {
    FormDevice device;
    EXPECT_EQ(device.run({"Main"}),
              std::string(R"({"form":"Main","size":[240,200],"controls":[)") + kPanel + "]}\n");
    EXPECT_EQ(device.status, 0);
}

TEST(FormCommand, AllControlsAfterAResizeWithTheirAnchoredRectangles) {
    FormDevice device;
    std::string out = device.run({"Main", "--all", "--resize", "480x400"});
    ASSERT_EQ(device.status, 0);
    // Growing from 240 x 200 to 480 x 400 adds 240 to the width and 200 to the height. The panel
    // keeps its distance to the right and bottom edges: its width becomes 240 + 240 = 480 and its
    // top 150 + 200 = 350. It is listed first; the plain controls follow in order of their names,
    // not of z or tab.
    std::string want =
        R"({"form":"Main","size":[480,400],"controls":[)"
        R"({"name":"panelMain","class":"ControlPanel","rect":[0,350,480,50],"z":5,"tab":0,)"
        R"("visible":true,"enabled":true,"focusable":false,"controls":[]},)" +
        plain("centred", 70, 150, 100, 20, 0, 3) + "," + plain("first", 10, 10, 340, 20, 0, 2) +
        "," + plain("guarded", 0, 0, 5, 5, 0, 0) + "," + plain("high", 150, 110, 60, 40, 3, 6) +
        "," + plain("low", 120, 100, 60, 40, 3, 5) + "," + plain("lower", 10, 100, 100, 20, 0, 4) +
        "," + plain("second", 440, 10, 30, 20, 1, 1) + "," + plain("third", 20, 80, 200, 40, 2, 1) +
        "]}\n";
    EXPECT_EQ(out, want);
}

TEST(FormCommand, TabPressesFollowTheTabOrder) {
    FormDevice device;
    struct Case {
        const char* tabs;
        const char* focus;
    };
    // Each press adds one name. The tab values are guarded 0, second and third 1, first 2, centred
    // 3, lower 4, low 5 and high 6, so ten presses pass all eight and begin again. The panel has
    // tab 0 as well but is not focusable and is left out. A negative count walks backwards and
    // starts from the last control.
    const Case cases[] = {
        {"3", R"("focus":["guarded","second","third"])"},
        // The last control wraps to the first.
        {"10", R"("focus":["guarded","second","third","first","centred","lower","low","high",)"
               R"("guarded","second"])"},
        {"-2", R"("focus":["high","low"])"},
    };
    for (const Case& c : cases) {
        std::string out = device.run({"Main", "--all", "--tab", c.tabs});
        EXPECT_EQ(device.status, 0);
        // The closing brace and newline tie the list to the end of the answer, and the key's
        // opening bracket ties its start, so extra presses would not match.
        EXPECT_NE(out.find(std::string(c.focus) + "}\n"), std::string::npos)
            << c.tabs << ": " << out;
    }
    // Without focusable controls every press leaves none.
    std::string out = device.run({"Main", "--tab", "2"});
    // Without --all only the panel is there, and it takes no focus, yet both presses still get an
    // entry.
    EXPECT_NE(out.find(R"("focus":["",""]})"), std::string::npos) << out;
}

TEST(FormCommand, TheWorkAreaChoosesTheVariant) {
    FormDevice device;
    // A work area too small for Main (240 x 200) still holds Flat, drawn with no size.
    std::string out = device.run({"Flat", "--workarea", "100x100", "--all"});
    ASSERT_EQ(device.status, 0);
    EXPECT_EQ(out, std::string(R"({"form":"Flat","size":[0,0],"controls":[)") +
                       R"({"name":"scaled","class":"Control","rect":[10,10,100,20],"z":0,"tab":0,)"
                       R"("visible":true,"enabled":true,"focusable":true}]})" +
                       "\n");
}

TEST(FormCommand, MisuseIsStatusTwo) {
    FormDevice device;
    // In order: no form name, an option without its value, a count that is no number, a size
    // without its height, a width that is no number and an unknown option. The first element
    // spells out its type because the bare braces after it have none to deduce from.
    for (std::vector<std::string> args : {std::vector<std::string>{},
                                          {"Main", "--tab"},
                                          {"Main", "--tab", "x"},
                                          {"Main", "--resize", "480"},
                                          {"Main", "--workarea", "ax2"},
                                          {"Main", "--bogus"}}) {
        EXPECT_EQ(device.run(args), "");
        EXPECT_EQ(device.status, 2);
    }
}

// The fatal report ends the process: the installed program is run.
TEST(FormCommand, AMissingFormIsTheFatalReportAndStatusOne) {
    FormDevice device;
    // The root is quoted for the shell, and 2>&1 joins both streams, so the comparison holds
    // whichever one carries the report.
    std::string command = std::string(TESS_TOOL_PATH) + " --device '" + device.root().string() +
                          "' form /skins/test.skin Nope --workarea 240x100 2>&1";
    const tess::test::ProgramResult result = tess::test::run_program(command);
    const std::string& out = result.out;
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(
        out,
        "Gluck: Skin file {/skins/test.skin} has no form {Nope} for workarea_size=240 100. "
        "list of all forms:\n-Stay\n-Flat\n-Centred\n-Main\n-Top\n-Strip\n @ report_no_form\n");
}
