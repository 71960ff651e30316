/*
 * Drives the log, the registry helpers and the fatal exit on a test device. Tests write the Log
 * value with set_log(), the next get_log() acts on it, and the file in /Temp then shows what was
 * written. LogDevice sets the program path and works out the app paths that give this file its
 * name, so it has to exist before the first write. The death tests run the fatal call in a child
 * process and read its log from the parent.
 */
#include "common/log/Log.h"

#include <gtest/gtest.h>

#include "TestDevice.h"
#include "common/log/Gluck.h"
#include "common/log/LogCapture.h"
#include "common/log/Registry.h"
#include "common/paths/AppPaths.h"
#include "common/paths/Paths.h"
#include "common/tests/TestFiles.h"

using namespace tess;

namespace {

const std::u16string olmo = u"HKEY_CURRENT_USER\\Software\\OLMO";

// Opens the key, making it if it is missing, and stores one value. size counts bytes, with the
// ending zero unit for text. A failed ASSERT leaves just this helper; the calling test goes on.
void set_value(HKEY root, const std::u16string& subkey, const std::u16string& name, DWORD type,
               const void* data, DWORD size) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExW(root, subkey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              &disposition),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), size),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

void set_log(DWORD value) {
    set_value(HKEY_CURRENT_USER, u"Software\\OLMO", u"Log", REG_DWORD, &value, sizeof value);
}

// A device whose program is "\Windows\panelconf.exe" and that has "\Temp".
class LogDevice {
  public:
    // device_ is built before this body runs, so these calls already have a device.
    // init_app_paths() comes after the new program path because it works the names out from it.
    LogDevice() {
        device::Device::set_program_path(u"\\Windows\\panelconf.exe");
        init_app_paths();
        test::make_folder(u"/Temp");
    }
    // The app paths outlive this object, so later tests would see panelconf.exe without this.
    // device_ is destroyed after this body and is still usable here.
    ~LogDevice() {
        device::Device::set_program_path(u"\\Windows\\tessarine.exe");
        init_app_paths();
    }
    std::optional<std::string> log_bytes() const {
        return test::get_bytes(u"/Temp/panelconf.exe.txt");
    }

  private:
    device::TestDevice device_;
};

}  // namespace

// Root names must match in full and in letter case. A root alone is accepted with an empty subkey;
// a refusal gives a null root.
TEST(Registry, SplitKeyPath) {
    device::TestDevice device;
    struct Case {
        std::u16string path;
        HKEY root;
        std::u16string subkey;
        bool ok;
    };
    const Case cases[] = {
        {u"HKEY_CURRENT_USER\\Software\\OLMO", HKEY_CURRENT_USER, u"Software\\OLMO", true},
        {u"HKEY_LOCAL_MACHINE\\x", HKEY_LOCAL_MACHINE, u"x", true},
        {u"HKEY_CLASSES_ROOT\\CLSID", HKEY_CLASSES_ROOT, u"CLSID", true},
        {u"HKEY_USERS", HKEY_USERS, u"", true},
        {u"hkey_current_user\\Software", nullptr, u"", false},
        {u"HKCU\\Software", nullptr, u"", false},
        {u"", nullptr, u"", false},
    };
    for (const Case& c : cases) {
        KeyPath split = split_key_path(c.path);
        EXPECT_EQ(split.ok, c.ok);
        EXPECT_EQ(split.root, c.root);
        EXPECT_EQ(split.subkey, c.subkey);
    }
}

TEST(Registry, GetDwordReadsOnlyNumbersAndCreatesTheMissingKey) {
    device::TestDevice device;
    DWORD one = 1;
    set_value(HKEY_CURRENT_USER, u"Software\\OLMO", u"Log", REG_DWORD, &one, sizeof one);
    // Four bytes, the character and its ending zero, is also the size of a DWORD: just the type
    // tells this value from a number.
    set_value(HKEY_CURRENT_USER, u"Software\\OLMO", u"Text", REG_SZ, u"1", 4);
    DWORD out = 77;
    EXPECT_TRUE(get_dword(olmo, u"Log", out));
    EXPECT_EQ(out, 1u);
    out = 77;
    EXPECT_FALSE(get_dword(olmo, u"Text", out));
    EXPECT_FALSE(get_dword(olmo, u"Missing", out));
    EXPECT_FALSE(get_dword(u"hkey_current_user\\Software\\OLMO", u"Log", out));
    // out was last set before the three failed reads, so 77 shows that none of them touched it.
    EXPECT_EQ(out, 77u);

    EXPECT_FALSE(get_dword(u"HKEY_CURRENT_USER\\Software\\New", u"Log", out));
    // The read above found no value but created the key, so opening it now succeeds.
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\New", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST(Log, OffUnlessTheSwitchIsANonZeroNumber) {
    LogDevice device;
    get_log().write(u"nothing\n");
    EXPECT_FALSE(device.log_bytes());
    set_value(HKEY_CURRENT_USER, u"Software\\OLMO", u"Log", REG_SZ, u"1", 4);
    get_log().write(u"nothing\n");
    EXPECT_FALSE(device.log_bytes());
    set_log(0);
    get_log().write(u"nothing\n");
    EXPECT_FALSE(device.log_bytes());
}

TEST(Log, SwitchingOnStartsAFreshFileEachTime) {
    LogDevice device;
    set_log(1);
    get_log().write(u"MyKeyboard::MyKeyboard()\n");
    get_log().write(u"(MyLayout::Init) TIME :").write(0.25).write(u"\n");
    EXPECT_EQ(device.log_bytes(),
              test::utf16_file(u"MyKeyboard::MyKeyboard()\n(MyLayout::Init) TIME :0.250000\n"));
    set_log(0);
    // This get_log() is where the log takes note of the 0. Switched on again by 7, it starts the
    // file anew, without the earlier lines.
    get_log().write(u"dropped\n");
    set_log(7);
    get_log().write(u"again\n");
    EXPECT_EQ(device.log_bytes(), test::utf16_file(u"again\n"));
    set_log(0);
    get_log();
}

TEST(Log, ACaptureSeesEveryLineWhetherTheLogIsOnOrOff) {
    LogDevice device;
    {
        LogCapture capture;
        get_log().write(u"off ").write(1).write(u"\n");
        set_log(1);
        get_log().write(u"on\n").write(u"no end");
        // The capture holds "off 1" although the switch was 0 then, and lines() also gives the
        // last line without its line end.
        EXPECT_EQ(capture.lines(), (std::vector<std::u16string>{u"off 1", u"on", u"no end"}));
    }
    get_log().write(u"\nafter\n");
    EXPECT_EQ(device.log_bytes(), test::utf16_file(u"on\nno end\nafter\n"));
    LogCapture later;
    EXPECT_EQ(later.text(), u"");
    set_log(0);
    get_log();
}

TEST(LogDeathTest, GluckWritesItsLineAndEndsTheProcessWithAFailure) {
    LogDevice device;
    set_log(1);
    // Never 0: a caller that waits for the process must see the failure.
    EXPECT_EXIT(gluck(u"no form", u"Properties::get_form"), testing::ExitedWithCode(1), "");
    EXPECT_EQ(device.log_bytes(), test::utf16_file(u"Gluck: no form @ Properties::get_form\n"));
    set_log(0);
    get_log();
    // The first report's file has to go, or the last check would find it and say nothing about a
    // switched-off log.
    std::filesystem::remove(test::host_of(u"/Temp/panelconf.exe.txt"));
    EXPECT_EXIT(gluck(u"x", u"y"), testing::ExitedWithCode(tess::kGluckExitCode), "");
    EXPECT_FALSE(device.log_bytes());
}

TEST(LogDeathTest, AnOverlongProgramPathIsAFatalReport) {
    LogDevice device;
    set_log(1);
    std::u16string long_path;
    // Seven characters a turn: 158 turns give 1106, and with the program name 1120.
    while (long_path.size() < 1100) {
        long_path += u"\\folder";
    }
    long_path += u"\\panelconf.exe";
    device::Device::set_program_path(long_path);
    // The child fails and exits here; the parent keeps the paths that LogDevice worked out.
    EXPECT_EXIT(init_app_paths(), testing::ExitedWithCode(tess::kGluckExitCode), "");
    // The report goes to the log of the program's name worked out at start.
    EXPECT_EQ(device.log_bytes(),
              test::utf16_file(u"Gluck: path is more then MAX_PATH long @ get_app_path()\n"));
}
