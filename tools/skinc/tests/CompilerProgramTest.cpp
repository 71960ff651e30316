// The compiler as its user runs it: the usage on --help, the exit status,
// the message with the source's line, and an output written whole or not
// at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestDevice.h"
#include "tools/tests/RunProgram.h"

namespace fs = std::filesystem;

namespace {

using Result = tess::test::ProgramResult;

// The compiler with `arguments`; its output and errors together.
Result run(const std::string& arguments) {
    return tess::test::run_program(std::string(TESS_SKINC_PATH) + " " + arguments + " 2>&1");
}

std::string quoted(const fs::path& path) {
    std::string out = "'";
    out.append(path.string()).append("'");
    return out;
}

}  // namespace

TEST(CompilerProgram, HelpUsageAndErrorsWithTheirLines) {
    tess::device::TestDevice device;
    const fs::path dir = device.root();
    std::ofstream(dir / "bad.txt") << "skin s\nform Main\n  int Width 1 2\n";
    std::ofstream(dir / "ext.txt") << "skin s\n\nimage logo.PNG\n";
    std::ofstream(dir / "good.txt") << "skin s\nform Main\n  int Width 1\n";

    Result help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: tessarine-skinc SOURCE OUTPUT [--pack]\n", 0), 0u);
    EXPECT_EQ(run("").status, 2);

    for (const char* pack : {"", " --pack"}) {
        Result bad = run(quoted(dir / "bad.txt") + " " + quoted(dir / "out.skin") + pack);
        EXPECT_EQ(bad.status, 1);
        EXPECT_EQ(bad.out, (dir / "bad.txt").string() + ":3: \"int Width\" takes 1 value, not 2\n");
        Result ext = run(quoted(dir / "ext.txt") + " " + quoted(dir / "out.skin") + pack);
        EXPECT_EQ(ext.status, 1);
        EXPECT_EQ(ext.out.rfind((dir / "ext.txt").string() +
                                    ":3: picture \"logo.PNG\" is written with its extension",
                                0),
                  0u)
            << ext.out;
    }
    EXPECT_FALSE(fs::exists(dir / "out.skin"));

    Result good = run(quoted(dir / "good.txt") + " " + quoted(dir / "out.skin"));
    EXPECT_EQ(good.status, 0) << good.out;
    EXPECT_GT(fs::file_size(dir / "out.skin"), 540u);
}

TEST(CompilerProgram, AFailedWriteLeavesNoPartialFile) {
    tess::device::TestDevice device;
    const fs::path dir = device.root();
    std::ofstream(dir / "good.txt") << "skin s\n";
    // A folder in the output's place is neither replaced nor left with a
    // cut-off file beside it.
    fs::create_directories(dir / "taken");
    Result taken = run(quoted(dir / "good.txt") + " " + quoted(dir / "taken"));
    EXPECT_EQ(taken.status, 1);
    EXPECT_EQ(taken.out, (dir / "taken").string() + ": cannot write: a folder has that name\n");
    EXPECT_FALSE(fs::exists(dir / "taken.partial"));
    EXPECT_TRUE(fs::is_directory(dir / "taken"));
    // A folder that does not exist: nothing is made.
    Result nowhere = run(quoted(dir / "good.txt") + " " + quoted(dir / "none" / "out.skin"));
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_EQ(nowhere.out,
              (dir / "none" / "out.skin").string() + ": cannot write: No such file or directory\n");
    EXPECT_FALSE(fs::exists(dir / "none"));
    // A device is written into and stays a device.
    Result piped = run(quoted(dir / "good.txt") + " /dev/stdout");
    EXPECT_EQ(piped.status, 0) << piped.out;
    EXPECT_EQ(piped.out.size(), 540u);
}
