// A test device with the log switched on and a program name of its own, so
// that a test can read back what was logged, e.g. the fatal report that
// ended a death test's child as the log's last line.
#pragma once

#include <windows.h>

#include <string>

#include "TestDevice.h"
#include "common/paths/AppPaths.h"
#include "common/tests/TestFiles.h"

namespace tess::test {

class LoggingDevice {
  public:
    // `program` is the executable's file name, e.g. u"panelconf.exe".
    explicit LoggingDevice(const std::u16string& program) : program_(program) {
        device::Device::set_program_path(u"\\Windows\\" + program);
        init_app_paths();
        make_folder(u"/Temp");
        HKEY key = nullptr;
        DWORD one = 1;
        RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\OLMO", 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr);
        RegSetValueExW(key, u"Log", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4);
        RegCloseKey(key);
    }
    ~LoggingDevice() {
        device::Device::set_program_path(u"\\Windows\\tessarine.exe");
        init_app_paths();
    }
    LoggingDevice(const LoggingDevice&) = delete;
    LoggingDevice& operator=(const LoggingDevice&) = delete;

    // The whole log as text (the file is UTF-16LE after its FF FE mark).
    std::u16string log() const {
        std::string bytes = get_bytes(u"/Temp/" + program_ + u".txt").value_or("");
        std::u16string text;
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          (static_cast<unsigned char>(bytes[i + 1]) << 8));
        }
        return text;
    }
    // The last line, without its line break.
    std::u16string last_line() const {
        std::u16string text = log();
        if (!text.empty() && text.back() == u'\n')
            text.pop_back();
        return text.substr(text.rfind(u'\n') + 1);
    }
    const std::filesystem::path& root() const { return device_.root(); }

  private:
    device::TestDevice device_;
    std::u16string program_;
};

}  // namespace tess::test
