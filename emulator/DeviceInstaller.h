// Makes a device root ready to run the keyboard: lays what is missing of
// the resource tree (and nothing the user may have changed, unless asked to
// reset it), places the deliverables (the keyboard's library and
// the settings program) at their device paths when they are missing or
// older than the build's, and registers the keyboard through its own
// DllRegisterServer when the registry does not know it yet; and puts the
// system libraries programs load as data where the device has them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tess::emulator {

struct InstallSources {
    // The lay script, with the resource tree's sources beside its folder
    // (staged by the build or installed); empty to skip.
    std::filesystem::path lay_script;
    // Lay the tree anew, the user's layouts and language files included.
    bool reset_resources = false;
    // The build's keyboard library and settings program; empty to skip.
    std::filesystem::path lenspanel;
    std::filesystem::path panelconf;
};

inline constexpr char16_t kLenspanelDevicePath[] =
    u"\\Program Files\\OLMO\\Tessarine\\lenspanel.dll";
inline constexpr char16_t kPanelconfDevicePath[] =
    u"\\Program Files\\OLMO\\Tessarine\\panelconf.exe";

// The system library of the shell's standard soft-key bar.
inline constexpr char16_t kSoftKeyLibraryDevicePath[] = u"\\Windows\\tapres.dll";

class DeviceInstaller {
  public:
    explicit DeviceInstaller(InstallSources sources) : sources_(std::move(sources)) {}

    // Every step on the booted device; false when one failed (`problems`
    // says which). Steps that fail do not stop the others.
    bool install();
    const std::vector<std::string>& problems() const { return problems_; }

    bool lay_resource_tree();
    // The system's libraries that programs load as data (the soft-key bar's).
    bool place_system_libraries();
    bool place(const std::filesystem::path& source, const char16_t* device_path);
    bool register_keyboard();

  private:
    InstallSources sources_;
    std::vector<std::string> problems_;
};

}  // namespace tess::emulator
