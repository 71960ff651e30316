/*
 * Checks the option parser alone and then the whole tool in-process, with string streams in place
 * of the standard ones. parse_tool_options splits the arguments into overrides, positional words
 * and an error text that is empty on success. run_tool takes the same kind of list, boots the
 * device at the given root and returns the exit status. The tests of run_tool use a TestDevice for
 * the root and expect either one JSON line with status 0, or status 2 with a message and no
 * output.
 */
#include "tools/tessarine/Tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "TestDevice.h"
#include "tools/tessarine/ToolOptions.h"

using tess::tool::parse_tool_options;

TEST(ToolOptions, OverridesAndTheirBadForms) {
    // Values may follow a space or an equals sign, and options may stand on either side of the
    // subcommand. After "--" the rest is positional, so the second "--dpi" neither replaces 192
    // nor fails on "x".
    auto o = parse_tool_options({"--screen", "480x640", "--dpi=192", "layout", "--device-class",
                                 "Smartphone", "--os-version", "6.1", "--", "--dpi", "x"});
    ASSERT_EQ(o.error, "");
    EXPECT_EQ(o.overrides.screen_width, 480);
    EXPECT_EQ(o.overrides.screen_height, 640);
    EXPECT_EQ(o.overrides.dpi, 192);
    EXPECT_EQ(o.overrides.device_class, tess::device::DeviceClass::Smartphone);
    EXPECT_EQ(o.overrides.os_major, 6);
    EXPECT_EQ(o.overrides.os_minor, 1);
    EXPECT_EQ(o.positional, (std::vector<std::string>{"layout", "--dpi", "x"}));

    // An option the parser doesn't know is passed on in place when it follows the subcommand,
    // while --dpi is still taken out from among them. With no subcommand before it, as with
    // --frobnicate below, it is an error.
    auto own = parse_tool_options({"picture", "--folder", "f", "--dpi", "192", "--size=3x4"});
    ASSERT_EQ(own.error, "");
    EXPECT_EQ(own.overrides.dpi, 192);
    EXPECT_EQ(own.positional, (std::vector<std::string>{"picture", "--folder", "f", "--size=3x4"}));

    for (std::vector<std::string> bad :
         std::vector<std::vector<std::string>>{{"--screen", "480"},
                                               {"--screen", "0x640"},
                                               {"--screen", "x"},
                                               {"--dpi", "-1"},
                                               {"--dpi", "99999999999"},
                                               {"--dpi"},
                                               {"--device-class", "tablet"},
                                               {"--os-version", "5."},
                                               {"--os-version", ""},
                                               {"--device="},
                                               {"--frobnicate"}}) {
        EXPECT_NE(parse_tool_options(bad).error, "") << bad[0];
    }
}

TEST(Tool, BootsTheDeviceWithTheRunsOverridesOnly) {
    tess::device::TestDevice device;
    std::ostringstream out, err;
    int status = tess::tool::run_tool(
        {"--device", device.root().string(), "--screen", "480x640", "--dpi", "192", "device"}, out,
        err);
    ASSERT_EQ(status, 0) << err.str();
    // The class and version were not overridden, so they come from the device itself. The newline
    // needs an ordinary literal, since a raw one would hold a backslash and an n.
    EXPECT_EQ(out.str(), R"({"root":")" + device.root().string() +
                             R"(","screen":[480,640],"dpi":192,"device_class":"pocketpc",)"
                             R"("os_version":[5,0]})"
                             "\n");
    // The same root without overrides gives 240x320 at 96 again, so the first run left nothing
    // behind in the device or the process.
    std::ostringstream again;
    ASSERT_EQ(tess::tool::run_tool({"--device", device.root().string(), "device"}, again, err), 0);
    EXPECT_NE(again.str().find(R"("screen":[240,320],"dpi":96)"), std::string::npos);
}

TEST(Tool, MisuseIsExitStatusTwoWithNothingOnStdout) {
    tess::device::TestDevice device;
    const std::string root = device.root().string();
    for (std::vector<std::string> args :
         std::vector<std::vector<std::string>>{{},
                                               {"--device", root},
                                               {"--device", root, "no-such"},
                                               {"--device", root, "device", "x"},
                                               {"--dpi", "0", "device"}}) {
        std::ostringstream out, err;
        EXPECT_EQ(tess::tool::run_tool(args, out, err), 2);
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str(), "");
    }
}

TEST(Tool, ADeviceRootThatDoesNotExistIsRefusedAndNotMade) {
    tess::device::TestDevice device;
    const std::filesystem::path typo = device.root() / "no" / "such";
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"--device", typo.string(), "device"}, {"device", "--device=" + typo.string()}}) {
        std::ostringstream out, err;
        EXPECT_EQ(tess::tool::run_tool(args, out, err), 2);
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find(typo.string() + ": no such device root"), std::string::npos)
            << err.str();
    }
    // Looks for the upper of the two absent directories, so a path made only in part is caught
    // too.
    EXPECT_FALSE(std::filesystem::exists(device.root() / "no"));
}

TEST(Tool, LargeIsTheLargeScreenAndLaterOptionsWin) {
    auto large = parse_tool_options({"--large", "device"});
    ASSERT_EQ(large.error, "");
    EXPECT_EQ(large.overrides.screen_width, 480);
    EXPECT_EQ(large.overrides.screen_height, 640);
    EXPECT_EQ(large.overrides.dpi, 192);
    // --large sets three values at once; the later --dpi replaces its 192 with 96 and leaves the
    // width at 480.
    auto then = parse_tool_options({"device", "--large", "--dpi", "96"});
    EXPECT_EQ(then.overrides.dpi, 96);
    EXPECT_EQ(then.overrides.screen_width, 480);
}
