// Starting programs, image lists and a library's module handle found from
// an address inside it.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "Device.h"
#include "TestDevice.h"

using tess::device::Device;
using tess::device::TestDevice;
namespace fs = std::filesystem;

TEST(ShellExecute, WhatNamesNoProgramFailsWithoutStartingAnything) {
    TestDevice device;
    const fs::path folder = device.root() / "Program Files";
    fs::create_directories(folder);
    // Written without execute permission, so the file exists and still counts as no program.
    std::ofstream(folder / "notes.txt") << "text\n";
    std::ofstream(folder / "run.sh") << "#!/bin/sh\n";
    // Made runnable so that the "print" case can fail for its verb alone.
    fs::permissions(folder / "run.sh", fs::perms::owner_all);
    // The cases run from no name at all, over a missing file, a folder and a plain file, to a path
    // that climbs out of the device's root with "..", which must not reach a program of the host.
    const struct {
        const char16_t* verb;
        const char16_t* file;
        DWORD error;
    } cases[] = {{u"open", nullptr, ERROR_INVALID_PARAMETER},
                 {u"open", u"", ERROR_INVALID_PARAMETER},
                 {u"open", u"\\Program Files\\missing.exe", ERROR_FILE_NOT_FOUND},
                 {u"open", u"\\Program Files", ERROR_FILE_NOT_FOUND},
                 {u"open", u"\\Program Files\\notes.txt", ERROR_FILE_NOT_FOUND},
                 {u"open", u"\\..\\..\\bin\\true", ERROR_FILE_NOT_FOUND},
                 {u"print", u"\\Program Files\\run.sh", ERROR_NOT_SUPPORTED}};
    for (const auto& c : cases) {
        SHELLEXECUTEINFOW run{};
        run.cbSize = sizeof run;
        run.lpVerb = c.verb;
        run.lpFile = c.file;
        run.nShow = SW_SHOWNORMAL;
        EXPECT_FALSE(ShellExecuteExW(&run));
        EXPECT_EQ(GetLastError(), c.error);
        // A failed start hands out no process handle, so the caller has nothing to close.
        EXPECT_EQ(run.hProcess, nullptr);
    }
    EXPECT_FALSE(ShellExecuteExW(nullptr));
}

// A program copied anywhere on the device still runs on the platform
// library of the device's other processes, and names the same device.
TEST(ShellExecute, AProgramFindsThisPlatformLibraryAndThisDevice) {
    TestDevice device;
    const fs::path folder = device.root() / "Program Files";
    fs::create_directories(folder);
    const fs::path report = device.root() / "report.txt";
    // The script writes to a .tmp file and then renames it. The wait below looks only for the
    // report's name, so it cannot catch a file with one of its two lines still to come.
    std::ofstream(folder / "env.sh")
        << "#!/bin/sh\n"
        << "printf '%s\\n%s\\n' \"$LD_LIBRARY_PATH\" \"$TESSARINE_DEVICE\" >'" << report.string()
        << ".tmp'\n"
        << "mv '" << report.string() << ".tmp' '" << report.string() << "'\n";
    fs::permissions(folder / "env.sh", fs::perms::owner_all);
    const char* old = std::getenv("LD_LIBRARY_PATH");
    // Copied into a string because the setenv below may invalidate what getenv returned.
    const std::string kept = old ? old : "";
    ::setenv("LD_LIBRARY_PATH", "/the/user/s/own", 1);
    SHELLEXECUTEINFOW run{};
    run.cbSize = sizeof run;
    run.lpFile = u"\\Program Files\\env.sh";
    const BOOL started = ShellExecuteExW(&run);
    // The variable is put back before the result is asserted, since a failing ASSERT leaves the
    // test at once and would pass the changed value on to later tests.
    if (old)
        ::setenv("LD_LIBRARY_PATH", kept.c_str(), 1);
    else
        ::unsetenv("LD_LIBRARY_PATH");
    ASSERT_TRUE(started);
    // The program runs on its own; wait (bounded) for what it wrote.
    for (int i = 0; i < 1000 && !fs::exists(report); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // If the wait ran out, after about 1000 times 10 ms, the stream does not open, both strings
    // stay empty and the comparisons fail.
    std::ifstream in(report);
    std::string library_path, root;
    std::getline(in, library_path);
    std::getline(in, root);
    // The platform's folder has to come first, so that its library is found before one in the
    // user's own folders, which are kept behind the colon.
    const std::string platform = fs::canonical(fs::path(TESS_BINARY_DIR) / "platform").string();
    EXPECT_EQ(library_path, platform + ":/the/user/s/own");
    EXPECT_EQ(root, Device::root().string());
}

TEST(ImageLists, AMaskedStripBecomesOneImagePerColumnOfIcons) {
    TestDevice device;
    // An image needs a positive width and height; 0 and -1 are both refused.
    EXPECT_EQ(ImageList_Create(0, 16, ILC_COLOR, 1, 1), nullptr);
    EXPECT_EQ(ImageList_Create(16, -1, ILC_COLOR, 1, 1), nullptr);
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR, 1, 1);
    ASSERT_NE(list, nullptr);
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(cy, 16);
    HBITMAP strip = CreateBitmap(40, 16, 1, 32, nullptr);  // two whole icons and a rest
    HBITMAP small = CreateBitmap(8, 8, 1, 32, nullptr);
    // The result is the index of the first image added: 0 for the empty list, then 2 for the
    // second strip. A strip 40 wide gives 40 / 16 = 2 images, and the 8 left over are dropped.
    EXPECT_EQ(ImageList_AddMasked(list, strip, RGB(192, 192, 192)), 0);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    // CLR_NONE names no mask colour, and the strip is still cut up in the same way.
    EXPECT_EQ(ImageList_AddMasked(list, strip, CLR_NONE), 2);
    // At 8 by 8 the bitmap holds no whole icon; it adds nothing, and the count below stays at 4.
    EXPECT_EQ(ImageList_AddMasked(list, small, RGB(192, 192, 192)), -1);
    EXPECT_EQ(ImageList_AddMasked(list, nullptr, RGB(192, 192, 192)), -1);
    EXPECT_EQ(ImageList_GetImageCount(list), 4);
    DeleteObject(strip);
    DeleteObject(small);
    EXPECT_TRUE(ImageList_Destroy(list));
    // From here on the handle is used after its list has gone: each call has to report failure or
    // nothing.
    EXPECT_FALSE(ImageList_Destroy(list));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    EXPECT_EQ(ImageList_AddMasked(list, strip, 0), -1);
}

TEST(Modules, ALibraryFindsItsHandleFromAnAddressInside) {
    TestDevice device;
    const fs::path target = device.root() / "Program Files";
    fs::create_directories(target);
    fs::copy_file(TESS_TEST_MODULE, target / "module.dll");
    HMODULE module = LoadLibraryW(u"\\Program Files\\module.dll");
    ASSERT_NE(module, nullptr);
    // With the FROM_ADDRESS flag the name parameter is read as an address, hence the cast of a
    // function pointer to a string type.
    auto inside = reinterpret_cast<LPCWSTR>(GetProcAddressA(module, "test_module_name"));
    HMODULE found = nullptr;
    // No reference is added here, so this result must not be freed; the one from LoadLibraryW is
    // still the only one.
    ASSERT_TRUE(GetModuleHandleExW(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        inside, &found));
    EXPECT_EQ(found, module);
    // Without UNCHANGED_REFCOUNT the caller holds a reference of its own.
    ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, inside, &found));
    // This gives up the reference from LoadLibraryW. The lookup after it works only because found
    // still holds the second one, which is released last.
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_NE(GetProcAddressA(module, "test_module_name"), nullptr);
    EXPECT_TRUE(FreeLibrary(found));
    // An address in no loaded library.
    int local = 0;
    EXPECT_FALSE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                    reinterpret_cast<LPCWSTR>(&local), &found));
    // The variable still held the old module's handle before the call, so null shows that a failed
    // lookup clears it.
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(GetModuleHandleExW(0, u"module.dll", nullptr));
}
