// An installed program finds the lay script and the deliverables from its
// own place in the prefix, and only when the install is there.
#include <gtest/gtest.h>

#include <fstream>

#include "emulator/InstallLayout.h"
#include "platform/device/TestDevice.h"

using namespace tess::emulator;
namespace fs = std::filesystem;

namespace {

// A prefix folder inside a throw-away device root (only its folder is used).
class InstallLayoutTest : public ::testing::Test {
  protected:
    fs::path prefix() const { return device_.root() / "prefix"; }
    fs::path program() const { return prefix() / "bin" / "tessarine-emulator"; }
    void put(const fs::path& relative) const {
        fs::create_directories((prefix() / relative).parent_path());
        std::ofstream(prefix() / relative) << "x";
    }

  private:
    tess::device::TestDevice device_;
};

TEST_F(InstallLayoutTest, AWholeInstallGivesItsScriptAndBothDeliverables) {
    put("share/tessarine/scripts/lay-device.sh");
    put("lib/tessarine/lenspanel.so");
    put("lib/tessarine/panelconf");
    auto sources = installed_sources(program());
    ASSERT_TRUE(sources);
    EXPECT_EQ(sources->lay_script, prefix() / "share/tessarine/scripts/lay-device.sh");
    EXPECT_EQ(sources->lenspanel, prefix() / "lib/tessarine/lenspanel.so");
    EXPECT_EQ(sources->panelconf, prefix() / "lib/tessarine/panelconf");
    EXPECT_FALSE(sources->reset_resources);
}

TEST_F(InstallLayoutTest, AMissingDeliverableIsLeftEmpty) {
    put("share/tessarine/scripts/lay-device.sh");
    put("lib/tessarine/panelconf");
    auto sources = installed_sources(program());
    ASSERT_TRUE(sources);
    EXPECT_TRUE(sources->lenspanel.empty());
    EXPECT_FALSE(sources->panelconf.empty());
}

TEST_F(InstallLayoutTest, WithoutTheLayScriptThereIsNoInstall) {
    // A build folder, or a prefix whose script is a folder, is no install.
    put("lib/tessarine/lenspanel.so");
    EXPECT_FALSE(installed_sources(program()));
    fs::create_directories(prefix() / "share/tessarine/scripts/lay-device.sh");
    EXPECT_FALSE(installed_sources(program()));
    EXPECT_FALSE(installed_sources(fs::path()));
    EXPECT_FALSE(installed_sources("tessarine-emulator"));
}

TEST(RunningProgram, IsThisTestProgram) {
    EXPECT_EQ(running_program().filename(), "emulator_tests");
}

}  // namespace
