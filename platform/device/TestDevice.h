// A throw-away device for tests: a fresh root in the test's temporary folder,
// booted with the given settings, on the virtual clock at 0. Removed again
// when the test ends, so no test ever touches a user's device.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

#include "Clock.h"
#include "Device.h"

namespace tess::device {

class TestDevice {
  public:
    // `parent` is where the root is made; a test that stresses the file
    // system rather than the disk may put it on a memory file system.
    explicit TestDevice(
        const SettingsOverrides& overrides = {},
        const std::filesystem::path& parent = std::filesystem::temp_directory_path()) {
        static std::atomic<int> counter{0};
        root_ = parent /
                ("tess-device-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root_);
        Device::boot(root_, overrides);
        Clock::use_virtual(0);
    }
    ~TestDevice() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TestDevice(const TestDevice&) = delete;
    TestDevice& operator=(const TestDevice&) = delete;

    const std::filesystem::path& root() const { return root_; }

    // For a program that a test starts on its device: the program ends
    // when the device's root is removed, however the test ended, rather
    // than outlive it.
    static void end_with_root(const std::filesystem::path& root) {
        std::thread([root] {
            std::error_code ec;
            while (std::filesystem::exists(root, ec))
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            std::_Exit(0);
        }).detach();
    }

  private:
    std::filesystem::path root_;
};

}  // namespace tess::device
