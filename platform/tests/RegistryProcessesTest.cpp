/*
 * Checks that real processes can share one device registry. The TestDevice is made before fork, so
 * parent and children work on the same device, and a child reports through its exit status because
 * a gtest failure recorded there would not reach the parent. One test has two children write at
 * the same time and lets the parent count the results; the other keeps keys open in the parent
 * while a child changes the registry.
 */
#include <windows.h>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "TestDevice.h"

using tess::device::TestDevice;

namespace {

// Each child writes its own values under one shared key while the other
// child does the same; every write is a read-modify-write of the one file.
constexpr int kWritesPerProcess = 100;

// Gives each pair of process and index its own name, with the index in base 26: process 1 and
// index 30 give "p1_Be", as 30 / 26 is 1 and 30 % 26 is 4. This holds for one-digit processes and
// indexes below 676.
std::u16string value_name(int process, int i) {
    const char16_t name[] = {u'p',
                             static_cast<char16_t>(u'0' + process),
                             u'_',
                             static_cast<char16_t>(u'A' + i / 26),
                             static_cast<char16_t>(u'a' + i % 26),
                             0};
    return name;
}

// The result becomes the child's exit status: 1 to 4 tell which step failed, 0 that all writes
// were read back.
int hammer(int process) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Shared", 0, nullptr, 0, 0, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return 1;
    }
    for (int i = 0; i < kWritesPerProcess; ++i) {
        // Process 0 writes 0 to 99 and process 1 writes 1000 to 1099, so a value stored by the
        // wrong writer is recognised.
        DWORD value = static_cast<DWORD>(process * 1000 + i);
        if (RegSetValueExW(key, value_name(process, i).c_str(), 0, REG_DWORD,
                           reinterpret_cast<const BYTE*>(&value), sizeof value) != ERROR_SUCCESS) {
            return 2;
        }
        // Reading in between makes the process pick up the other's versions.
        DWORD read = 0, size = sizeof read;
        if (RegQueryValueExW(key, value_name(process, i).c_str(), nullptr, nullptr,
                             reinterpret_cast<BYTE*>(&read), &size) != ERROR_SUCCESS ||
            read != value) {
            return 3;
        }
    }
    return RegCloseKey(key) == ERROR_SUCCESS ? 0 : 4;
}

}  // namespace

TEST(RegistryProcesses, TwoWritersLoseNoUpdate) {
    TestDevice device;
    pid_t children[2];
    for (int p = 0; p < 2; ++p) {
        children[p] = fork();
        if (children[p] == 0) {
            // The child must not run on into the rest of the test, and _exit also skips the exit
            // handlers it inherited from the parent.
            _exit(hammer(p));
        }
    }
    // Both writers must have ended before the parent looks, or values still to come would count as
    // lost.
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Shared", 0, 0, &key), ERROR_SUCCESS);
    for (int p = 0; p < 2; ++p) {
        for (int i = 0; i < kWritesPerProcess; ++i) {
            DWORD read = 0, size = sizeof read;
            ASSERT_EQ(RegQueryValueExW(key, value_name(p, i).c_str(), nullptr, nullptr,
                                       reinterpret_cast<BYTE*>(&read), &size),
                      ERROR_SUCCESS)
                << p << " " << i;
            EXPECT_EQ(read, static_cast<DWORD>(p * 1000 + i));
        }
    }
    RegCloseKey(key);
}

TEST(RegistryProcesses, AChangeOfAnotherProcessIsSeenAtOnce) {
    TestDevice device;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\OLMO", 0, nullptr, 0, 0, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    // This read makes the parent see the registry without "Log" before the child adds it, so an
    // answer from remembered content would show below.
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(key, u"Log", nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    pid_t child = fork();
    if (child == 0) {
        DWORD one = 1;
        LONG set = RegSetValueExW(key, u"Log", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one),
                                  sizeof one);
        LONG gone = RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Other");
        _exit(set == ERROR_SUCCESS && gone == ERROR_SUCCESS ? 0 : 1);
    }
    HKEY other = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Other", 0, nullptr, 0, 0, nullptr,
                              &other, nullptr),
              ERROR_SUCCESS);
    int status = 0;
    waitpid(child, &status, 0);
    // The child may have run before "Other" existed; then its delete failed.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        DWORD dummy = 0;
        // The key was opened before its deletion, so the write must be refused and not bring the
        // key back.
        EXPECT_EQ(RegSetValueExW(other, u"x", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dummy),
                                 sizeof dummy),
                  ERROR_KEY_DELETED);
    }
    DWORD value = 0;
    size = sizeof value;
    // The key opened before the fork is used again without reopening it.
    EXPECT_EQ(
        RegQueryValueExW(key, u"Log", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
        ERROR_SUCCESS);
    EXPECT_EQ(value, 1u);
    RegCloseKey(other);
    RegCloseKey(key);
}
