// The installed program itself: one JSON line on stdout, the exit status,
// TESSARINE_DEVICE as the default root.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include "TestDevice.h"

namespace {

struct Result {
    int status;
    std::string out;
};

Result run(const std::string& command) {
    Result result{-1, {}};
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        result.out.append(buffer, n);
    }
    int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace

TEST(ToolProgram, AnswersOnOneLineAndTakesTheRootFromTheEnvironment) {
    tess::device::TestDevice device;
    const std::string tool = TESS_TOOL_PATH;
    std::string root = device.root().string();
    root.insert(root.begin(), '\'');
    root.push_back('\'');
    Result first = run("TESSARINE_DEVICE=" + root + " " + tool + " first-layout");
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.out, "{\"layout\":\"english\"}\n");
    Result overridden = run(tool + " --device " + root + " --screen 480x640 device");
    EXPECT_EQ(overridden.status, 0);
    EXPECT_NE(overridden.out.find("\"screen\":[480,640]"), std::string::npos);
    EXPECT_EQ(run("env -u TESSARINE_DEVICE " + tool + " first-layout").status, 2);
    EXPECT_EQ(run(tool + " --device " + root + " no-such-subcommand").out, "");
}

TEST(ToolProgram, AFatalReportReachesTheStandardError) {
    tess::device::TestDevice device;
    const std::string command =
        std::string(TESS_TOOL_PATH) + " --device '" + device.root().string() +
        "' skin /nothing.skin --form Main --control btn --get count Width 2>&1 >/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string err;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        err.append(buffer, n);
    }
    const int status = pclose(pipe);
    EXPECT_NE(err.find("Gluck: Skin file {/nothing.skin} was invalid"), std::string::npos) << err;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
}
