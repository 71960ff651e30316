/*
 * Loads a small test library through device paths and compares what the module functions report
 * with what the library says about itself through its exports. The tests that load it first build
 * a device and copy the library below the device's root. The last test looks at the program's own
 * name instead.
 */
#include <windows.h>

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "Device.h"
#include "TestDevice.h"

using tess::device::Device;
using tess::device::TestDevice;
namespace fs = std::filesystem;

namespace {

// The test library installed where a device keeps it.
constexpr const char16_t* kLibrary = u"\\Program Files\\OLMO\\Tessarine\\lenspanel.dll";

// To be called once for each device: copy_file throws if the target already exists.
void install(const TestDevice& device) {
    fs::path target = device.root() / "Program Files" / "OLMO" / "Tessarine";
    fs::create_directories(target);
    fs::copy_file(TESS_TEST_MODULE, target / "lenspanel.dll");
}

// The caller states the signature and nothing checks it. A missing export gives null.
template <class F>
F proc(HMODULE module, const char* name) {
    return reinterpret_cast<F>(GetProcAddress(module, name));
}

}  // namespace

TEST(Modules, ALibraryIsLoadedByItsDevicePathAndKnowsIt) {
    TestDevice device;
    install(device);
    // The spelling differs from the installed file in case only. The file is found all the same,
    // and the module keeps the name it was loaded with.
    HMODULE module = LoadLibraryW(u"\\program files\\olmo\\tessarine\\LENSPANEL.DLL");
    ASSERT_NE(module, nullptr);
    WCHAR name[MAX_PATH];
    DWORD length = GetModuleFileNameW(module, name, MAX_PATH);
    EXPECT_EQ(std::u16string(name, length), u"\\program files\\olmo\\tessarine\\LENSPANEL.DLL");
    auto instance = proc<HINSTANCE (*)()>(module, "test_module_instance");
    auto own_name = proc<const WCHAR* (*)()>(module, "test_module_name");
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance(), module) << "DllMain is told its own module";
    EXPECT_EQ(std::u16string(own_name()), std::u16string(name));
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddressW(module, u"test_module_name")),
              reinterpret_cast<void*>(own_name));
    // Only the library's own exports: not those of the libraries it uses.
    EXPECT_EQ(GetProcAddress(module, "GetTickCount"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    EXPECT_EQ(GetModuleHandleW(u"lenspanel.dll"), module);
    // Loading again counts: the library stays until the last FreeLibrary.
    EXPECT_EQ(LoadLibraryW(kLibrary), module);
    // Two loads need two releases: after the first the export still resolves, the second unloads,
    // and a third fails.
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_NE(proc<HINSTANCE (*)()>(module, "test_module_instance"), nullptr);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_FALSE(FreeLibrary(module));
    EXPECT_EQ(GetModuleFileNameW(module, name, MAX_PATH), 0u);
    HKEY key = nullptr;
    // An unloaded library can no longer be asked, so the trace of its detach is a registry key.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Detached", 0, 0, &key), ERROR_SUCCESS)
        << "DllMain was told of the detach";
    RegCloseKey(key);
}

TEST(Modules, LoadFailuresAreReported) {
    TestDevice device;
    install(device);
    EXPECT_EQ(LoadLibraryW(u"\\Program Files\\missing.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST(Modules, ALibraryWhoseStartFailsIsNotLoaded) {
    TestDevice device;
    install(device);
    // The variable must be set before the load and removed after it, because the environment
    // belongs to the whole process.
    setenv("TESS_TEST_MODULE_REFUSE", "1", 1);
    EXPECT_EQ(LoadLibraryW(kLibrary), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
    unsetenv("TESS_TEST_MODULE_REFUSE");
    EXPECT_EQ(GetModuleHandleW(u"lenspanel.dll"), nullptr);
}

TEST(Modules, TheProgramsNameIsItsDevicePath) {
    TestDevice device;
    // The program path is static and outlives the device, so it is put back at the end.
    std::u16string saved = Device::program_path();
    Device::set_program_path(u"\\Program Files\\OLMO\\Tessarine\\panelconf.exe");
    WCHAR name[1024];
    DWORD length = GetModuleFileNameW(nullptr, name, 1024);
    EXPECT_EQ(std::u16string(name, length), u"\\Program Files\\OLMO\\Tessarine\\panelconf.exe");
    EXPECT_EQ(GetModuleFileNameW(GetModuleHandleW(nullptr), name, 1024), length);
    EXPECT_EQ(GetModuleHandleW(u"PANELCONF.EXE"), GetModuleHandleW(nullptr));
    // A buffer that is too small gets the truncated name and the full size back.
    EXPECT_EQ(GetModuleFileNameW(nullptr, name, 8), 8u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    // Seven characters and the terminator fill the buffer, although the returned count is 8.
    EXPECT_EQ(std::u16string(name), u"\\Progra");
    Device::set_program_path(saved);
}
