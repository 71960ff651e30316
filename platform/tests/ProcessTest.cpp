/*
 * Checks the calls a program makes about its own process: tick count and Sleep against the virtual
 * clock, the version against the device settings, debug output and termination. The first two need
 * a TestDevice alive while they run, the others work without one.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "Clock.h"
#include "TestDevice.h"

using tess::device::Clock;
using tess::device::TestDevice;

TEST(Process, TickCountAndSleepFollowTheVirtualClock) {
    TestDevice device;
    Clock::set_ms(0xfffffff0u);
    EXPECT_EQ(GetTickCount(), 0xfffffff0u);
    // 0xfffffff0 + 0x20 is 0x100000010, of which 32 bits keep 0x10; the 450 slept next make 466.
    Sleep(0x20);
    EXPECT_EQ(GetTickCount(), 0x10u) << "the tick count wraps like the device's";
    Sleep(450);
    EXPECT_EQ(GetTickCount(), 466u);
}

TEST(Process, VersionComesFromTheDeviceSettings) {
    tess::device::SettingsOverrides overrides;
    overrides.os_major = 6;
    overrides.os_minor = 1;
    TestDevice device(overrides);
    OSVERSIONINFOW info = {};
    EXPECT_FALSE(GetVersionExW(&info)) << "the size field must be filled in";
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionExW(&info));
    EXPECT_EQ(info.dwMajorVersion, 6u);
    EXPECT_EQ(info.dwMinorVersion, 1u);
    EXPECT_EQ(info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_CE));
}

TEST(Process, DebugOutputGoesToStandardErrorAsUtf8) {
    testing::internal::CaptureStderr();
    OutputDebugStringW(u"Failed \u00e9\n");
    OutputDebugStringW(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed \xc3\xa9\n");
}

TEST(ProcessDeathTest, TerminationIsImmediate) {
    // The pattern demands empty standard error, so an exit handler that ran would fail the test.
    EXPECT_EXIT(
        {
            std::atexit([] { std::fputs("exit handler ran", stderr); });
            ExitProcess(3);
        },
        testing::ExitedWithCode(3), "^$");
    EXPECT_EXIT(TerminateProcess(GetCurrentProcess(), 0), testing::ExitedWithCode(0), "^$");
    // Were this handle taken for the current process, the test program itself would end here.
    EXPECT_FALSE(TerminateProcess(reinterpret_cast<HANDLE>(0x1234), 0));
    EXPECT_TRUE(CloseHandle(GetCurrentProcess()));
}
