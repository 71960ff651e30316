/*
 * Boots the device on scratch host folders and checks path mapping and settings. Device is used
 * through static calls, so both tests boot before they query it. The folders are wiped first, so
 * leftovers of an earlier run cannot change the results.
 */
#include "Device.h"

#include <gtest/gtest.h>

#include <fstream>

using tess::device::Device;
namespace fs = std::filesystem;

TEST(Device, PathsMapCaseInsensitivelyAndNeverLeaveTheRoot) {
    fs::path root = fs::path(testing::TempDir()) / "device_paths";
    fs::remove_all(root);
    fs::create_directories(root / "Program Files" / "OLMO");
    Device::boot(root);
    // New.ini does not exist, so its name comes back as written, while the existing folders take
    // their host spelling.
    EXPECT_EQ(Device::host_path(u"\\program files\\olmo\\New.ini"),
              root / "Program Files" / "OLMO" / "New.ini");
    EXPECT_EQ(Device::host_path(u"/PROGRAM FILES/Olmo/"), root / "Program Files" / "OLMO");
    for (const char16_t* bad : {u"", u"relative\\x", u"\\a\\..\\..\\etc", u"\\a:b"}) {
        EXPECT_FALSE(Device::host_path(bad).has_value());
    }
    EXPECT_EQ(Device::device_path(root / "Program Files" / "OLMO"), u"\\Program Files\\OLMO");
}

TEST(Device, SettingsFileAndOverrides) {
    fs::path root = fs::path(testing::TempDir()) / "device_settings";
    fs::remove_all(root);
    fs::create_directories(root);
    std::ofstream(root / "device.ini") << "screen_width=480\nscreen_height=640\ndpi=192\n"
                                       << "device_class=Smartphone\nos_major=6\n";
    tess::device::SettingsOverrides overrides;
    // The file says 192 and the override 96: the override wins, and the width, which has none,
    // still comes from the file.
    overrides.dpi = 96;
    Device::boot(root, overrides);
    EXPECT_EQ(Device::settings().screen_width, 480);
    EXPECT_EQ(Device::settings().dpi, 96);
    EXPECT_EQ(Device::settings().device_class, tess::device::DeviceClass::Smartphone);
    EXPECT_EQ(Device::settings().os_major, 6);
}
