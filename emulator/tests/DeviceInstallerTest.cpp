// Laying the resource tree on a device that already has one: what is
// missing comes back, what the user changed stays, unless a reset is asked.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>

#include <windows.h>

#include "emulator/DeviceInstaller.h"
#include "platform/device/TestDevice.h"

using namespace tess::emulator;
using tess::device::TestDevice;
namespace fs = std::filesystem;

namespace {

// Reads the bytes as they stand, with no line-end translation. A file that cannot be opened gives
// an empty string, not an error, so a caller that compares two reads must first know that one of
// them held something.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces the old content. The stream is a temporary, closed at the end of the statement, so the
// bytes are in the file before the caller's next step.
void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Builds a new installer for each call, so a second laying depends on what is on the device and
// not on anything an earlier installer remembers.
bool lay(bool reset) {
    InstallSources sources;
    sources.lay_script = TESS_LAY_DEVICE_SCRIPT;
    sources.reset_resources = reset;
    return DeviceInstaller(sources).lay_resource_tree();
}

class LayTest : public ::testing::Test {
  protected:
    fs::path resources() const {
        return device_.root() / "Program Files" / "OLMO" / "Tessarine" / "resources";
    }
    TestDevice device_;
};

// The files a user edits, each with a change of the user's own.
const char* const kUserFiles[] = {"layouts/english.lay", "layouts/layouts.ini", "lng/english.lng",
                                  "lng/lng.ini"};
const std::string kEdited =
    "\xFF\xFE"
    "e\0d\0i\0t\0\n\0";

}  // namespace

TEST_F(LayTest, AddsWhatIsMissingAndKeepsWhatTheUserChanged) {
    ASSERT_TRUE(lay(false));
    const std::string shipped_german = read_file(resources() / "layouts/german.lay");
    // A missing file also reads as empty. Without this check the comparison after the second
    // laying could pass with german.lay absent both times.
    ASSERT_FALSE(shipped_german.empty());
    for (const char* f : kUserFiles)
        write_file(resources() / f, kEdited);
    // The skin missing is what used to make the whole tree laid again.
    fs::remove(resources() / "good_skin.xml");
    fs::remove(resources() / "layouts/german.lay");

    ASSERT_TRUE(lay(false));
    EXPECT_TRUE(fs::exists(resources() / "good_skin.xml"));
    EXPECT_EQ(read_file(resources() / "layouts/german.lay"), shipped_german);
    for (const char* f : kUserFiles)
        EXPECT_EQ(read_file(resources() / f), kEdited) << f << " was replaced";
}

TEST_F(LayTest, AResetReplacesTheUsersFilesWithTheShippedOnes) {
    ASSERT_TRUE(lay(false));
    std::vector<std::string> shipped;
    for (const char* f : kUserFiles) {
        // The shipped bytes must be read before the edit overwrites them. They are stored in the
        // order of kUserFiles, so index i names the same file in both lists below.
        shipped.push_back(read_file(resources() / f));
        write_file(resources() / f, kEdited);
    }
    ASSERT_TRUE(lay(true));
    for (std::size_t i = 0; i < std::size(kUserFiles); ++i)
        EXPECT_EQ(read_file(resources() / kUserFiles[i]), shipped[i]) << kUserFiles[i];
}

TEST(DeviceInstaller, AFailedCopyLeavesNoPartialFile) {
    TestDevice device;
    const fs::path source = device.root() / "build-lenspanel.so";
    write_file(source, "library");
    // The library's place is taken by a folder with something in it: the
    // copy is made beside it and cannot be moved there.
    const fs::path target =
        device.root() / "Program Files" / "OLMO" / "Tessarine" / "lenspanel.dll";
    fs::create_directories(target / "inside");
    // Makes the source an hour newer than the folder in its way, so that the target cannot pass
    // for an up-to-date copy. It has to follow create_directories, which creates the target and
    // sets its time.
    fs::last_write_time(source, fs::last_write_time(target) + std::chrono::hours(1));
    DeviceInstaller installer(InstallSources{});
    EXPECT_FALSE(installer.place(source, kLenspanelDevicePath));
    ASSERT_EQ(installer.problems().size(), 1u);
    // rfind with position 0 matches at the start or not at all, so this tests a prefix and leaves
    // the reason after it free.
    EXPECT_EQ(installer.problems()[0].rfind("cannot copy " + source.string(), 0), 0u);
    EXPECT_FALSE(fs::exists(target.string() + ".partial"));
    EXPECT_TRUE(fs::is_directory(target / "inside"));
}

TEST(DeviceInstaller, ARegistryTooLargeToLoadIsToldAsThat) {
    TestDevice device;
    const fs::path file = device.root() / "registry.dat";
    write_file(file, "tessarine-registry 2 0000000000000001\n");
    // 64 << 20 is 67108864 bytes; the file is made one byte longer, and the header line written
    // above stays at its start.
    fs::resize_file(file, (uintmax_t{64} << 20) + 1);  // sparse
    tess::device::Device::boot(device.root());
    DeviceInstaller installer(InstallSources{});
    // Keeps what is written to stderr out of the test's output; the captured text is dropped, as
    // the check is on problems().
    testing::internal::CaptureStderr();
    EXPECT_FALSE(installer.register_keyboard());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(
        installer.problems(),
        std::vector<std::string>{"the device's registry (registry.dat) is too large to load"});
}

TEST(DeviceInstaller, TheSoftKeyBarsLibraryIsWhereProgramsLoadIt) {
    TestDevice device;
    InstallSources none;
    DeviceInstaller installer(none);
    ASSERT_TRUE(installer.place_system_libraries());
    // The bare name leaves finding the file to the loader's search, which is what is tested.
    // Loading as a data file runs none of the library's code.
    HMODULE library = LoadLibraryExW(u"tapres.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    EXPECT_NE(library, nullptr);
    FreeLibrary(library);
    EXPECT_TRUE(installer.place_system_libraries()) << "a second time keeps it";
}
