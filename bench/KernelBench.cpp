// The kernel calls that sit on hot paths: the registry read that every log
// write makes, the registry write, a settings-file open, and the folder
// search over a folder of layouts. Each runs on a throw-away device root.
#include <windows.h>

#include <benchmark/benchmark.h>

#include <string>

#include "TestDevice.h"

namespace {

HKEY olmo_key() {
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\OLMO", 0, nullptr, 0, 0, nullptr, &key, nullptr);
    return key;
}

void BM_RegistryReadDword(benchmark::State& state) {
    tess::device::TestDevice device;
    HKEY key = olmo_key();
    DWORD one = 1;
    RegSetValueExW(key, u"Log", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one);
    for (auto _ : state) {
        DWORD value = 0, size = sizeof value, type = 0;
        benchmark::DoNotOptimize(
            RegQueryValueExW(key, u"Log", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size));
    }
    RegCloseKey(key);
}
BENCHMARK(BM_RegistryReadDword);

void BM_RegistryWriteDword(benchmark::State& state) {
    tess::device::TestDevice device;
    HKEY key = olmo_key();
    DWORD value = 0;
    for (auto _ : state) {
        ++value;  // a new value each time, so every call writes the file
        RegSetValueExW(key, u"Counter", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                       sizeof value);
    }
    RegCloseKey(key);
}
BENCHMARK(BM_RegistryWriteDword)->Unit(benchmark::kMillisecond);

void BM_OpenReadClose(benchmark::State& state) {
    tess::device::TestDevice device;
    CreateDirectoryW(u"\\Program Files\\OLMO", nullptr);
    HANDLE file = CreateFileW(u"\\Program Files\\OLMO\\layouts.ini", GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, 0, nullptr);
    DWORD n = 0;
    WriteFile(file, "english 1\n", 10, &n, nullptr);
    CloseHandle(file);
    for (auto _ : state) {
        // A spelling that differs in case, as the keyboard's paths do.
        file = CreateFileW(u"\\program files\\olmo\\LAYOUTS.INI", GENERIC_READ, FILE_SHARE_READ,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        char buffer[64];
        ReadFile(file, buffer, sizeof buffer, &n, nullptr);
        CloseHandle(file);
    }
}
BENCHMARK(BM_OpenReadClose)->Unit(benchmark::kMicrosecond);

void BM_FindFiles(benchmark::State& state) {
    tess::device::TestDevice device;
    CreateDirectoryW(u"\\Layouts", nullptr);
    for (int i = 0; i < state.range(0); ++i) {
        std::u16string name = u"\\Layouts\\layout" + std::u16string(1, u'a' + i % 26) +
                              std::u16string(1, u'a' + i / 26) + u".lay";
        CloseHandle(
            CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    }
    for (auto _ : state) {
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW(u"\\layouts\\*.LAY", &found);
        int count = 0;
        do {
            ++count;
        } while (FindNextFileW(search, &found));
        FindClose(search);
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_FindFiles)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
