// The installed program itself: one JSON line on stdout, the exit status,
// TESSARINE_DEVICE as the default root.
#include <gtest/gtest.h>

#include "TestDevice.h"
#include "tools/tests/RunProgram.h"

namespace {

using Result = tess::test::ProgramResult;

Result run(const std::string& command) {
    // Standard error is dropped here to keep the tool's messages out of the test log; the pipe
    // carries standard output alone.
    return tess::test::run_program(command + " 2>/dev/null");
}

}  // namespace

TEST(ToolProgram, AnswersOnOneLineAndTakesTheRootFromTheEnvironment) {
    tess::device::TestDevice device;
    const std::string tool = TESS_TOOL_PATH;
    std::string root = device.root().string();
    // The shell splits the command, so the quotes keep a root with a space in it as one word.
    root.insert(root.begin(), '\'');
    root.push_back('\'');
    Result first = run("TESSARINE_DEVICE=" + root + " " + tool + " first-layout");
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.out, "{\"layout\":\"english\"}\n");
    Result overridden = run(tool + " --device " + root + " --screen 480x640 device");
    EXPECT_EQ(overridden.status, 0);
    EXPECT_NE(overridden.out.find("\"screen\":[480,640]"), std::string::npos);
    // env -u removes a value the test may have inherited, so this run has no root at all.
    EXPECT_EQ(run("env -u TESSARINE_DEVICE " + tool + " first-layout").status, 2);
    EXPECT_EQ(run(tool + " --device " + root + " no-such-subcommand").out, "");
}

TEST(ToolProgram, AFatalReportReachesTheStandardError) {
    tess::device::TestDevice device;
    // The order of redirections matters: 2>&1 first sends standard error to the pipe, then
    // >/dev/null drops standard output. Swapped, both would be dropped and result.out would be
    // empty.
    const std::string command =
        std::string(TESS_TOOL_PATH) + " --device '" + device.root().string() +
        "' skin /nothing.skin --form Main --control btn --get count Width 2>&1 >/dev/null";
    const Result result = tess::test::run_program(command);
    EXPECT_NE(result.out.find("Gluck: Skin file {/nothing.skin} was invalid"), std::string::npos)
        << result.out;
    EXPECT_EQ(result.status, 1);
}
