// What a run changed in the device's files. Most subcommands only look,
// but the system's rules they follow may write (the keyboard writes its
// default layouts when a layout is missing, the settings program the
// default language): the tool tells its user so instead of changing the
// device silently. The registry and the log ("\Temp") are left out: every
// program touches them to read its log switch.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tess::tool {

class DeviceFiles {
  public:
    // Notes every file under `root` (at most a bounded number of them).
    static DeviceFiles scan(const std::filesystem::path& root);

    // One line per file created, rewritten or removed since `before`:
    // "rewrote \Program Files\...\layouts.ini".
    std::vector<std::string> changes_since(const DeviceFiles& before) const;

  private:
    struct Stamp {
        uintmax_t size = 0;
        int64_t modified = 0;
        bool operator==(const Stamp&) const = default;
    };
    std::filesystem::path root_;
    std::map<std::string, Stamp> files_;  // device path -> stamp
};

}  // namespace tess::tool
