// The emulated handheld: its root folder on the host, its settings (screen,
// DPI, class, OS version) and its clock. Every process of one device opens
// the same root, so files, registry and settings are shared between the
// keyboard, the settings program, the emulator and the tools.
//
// The root comes from an explicit `Device::boot` or from TESSARINE_DEVICE.
// Its settings live in "device.ini" in the root (key=value lines); a run may
// override them without touching the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace tess::device {

enum class DeviceClass { PocketPC, Smartphone };

struct DeviceSettings {
    int screen_width = 240;
    int screen_height = 320;
    int dpi = 96;
    DeviceClass device_class = DeviceClass::PocketPC;
    int os_major = 5;
    int os_minor = 0;
};

// Per-run overrides; an unset field keeps the value of the device's file.
struct SettingsOverrides {
    std::optional<int> screen_width, screen_height, dpi;
    std::optional<DeviceClass> device_class;
    std::optional<int> os_major, os_minor;
};

// The large screen that "--large" asks for: 480 x 640 at 192 DPI.
void use_large_screen(SettingsOverrides& overrides);

// Parses "pocketpc" / "smartphone" (any case).
std::optional<DeviceClass> parse_device_class(std::string_view text);
const char* device_class_name(DeviceClass device_class);

class Device {
  public:
    // Boots the process's device on `root` (created if missing) and applies
    // `overrides` on top of root/device.ini. May be called again, e.g. by a
    // test that wants a fresh device; handles of the old device go stale.
    static void boot(const std::filesystem::path& root, const SettingsOverrides& overrides = {});
    // Boots from TESSARINE_DEVICE if no device was booted yet. False when
    // neither exists.
    static bool ensure_booted();
    static bool booted();
    // Counts the boots of this process: state cached for one device (the
    // registry, handles) compares it to notice that another device came up.
    static uint64_t boot_count();

    static const std::filesystem::path& root();
    static const DeviceSettings& settings();
    // Whether the boot was given the screen's size explicitly.
    static bool screen_overridden();
    // Writes the current settings to root/device.ini.
    static bool save_settings();

    // Maps a device path ("\Program Files\OLMO\x.ini", either slash) into
    // the root. Every existing component is matched case-insensitively; the
    // rest keep the given case. Paths that are not absolute, or that try to
    // climb out with "..", give nothing.
    static std::optional<std::filesystem::path> host_path(std::u16string_view device_path);
    // The inverse, for a host path inside the root.
    static std::optional<std::u16string> device_path(const std::filesystem::path& host);

    // The device path of the running program, as GetModuleFileNameW(NULL)
    // reports it. Set by the host process at start.
    static void set_program_path(std::u16string path);
    static std::u16string program_path();
};

}  // namespace tess::device
