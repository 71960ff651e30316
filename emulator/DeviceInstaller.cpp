// The resource tree's shape is known to one place, the lay-device script;
// it is run with an argument vector (no shell parses the root's name).
#include "emulator/DeviceInstaller.h"

#include <fstream>

#include <spawn.h>
#include <sys/wait.h>

#include <windows.h>

#include "emulator/InputPanelHost.h"
#include "platform/device/Device.h"

extern char** environ;

namespace tess::emulator {

namespace fs = std::filesystem;

namespace {

typedef HRESULT(STDMETHODCALLTYPE* RegisterServerProc)();

bool run_program(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool DeviceInstaller::install() {
    problems_.clear();
    bool ok = lay_resource_tree();
    ok = place(sources_.lenspanel, kLenspanelDevicePath) && ok;
    ok = place(sources_.panelconf, kPanelconfDevicePath) && ok;
    ok = register_keyboard() && ok;
    ok = place_system_libraries() && ok;
    return ok;
}

bool DeviceInstaller::place_system_libraries() {
    // The shell's standard soft-key bar lives in this library of the
    // system; programs load it as a data file, and the shell knows its
    // resources, so the file only has to be there.
    auto target = device::Device::host_path(kSoftKeyLibraryDevicePath);
    std::error_code ec;
    if (target && fs::exists(*target, ec))
        return true;
    if (!target) {
        problems_.push_back("the device has no place for its system libraries");
        return false;
    }
    fs::create_directories(target->parent_path(), ec);
    std::ofstream out(*target, std::ios::binary);
    out << "tapres";
    if (!out.flush()) {
        problems_.push_back("cannot write " + target->string());
        return false;
    }
    return true;
}

bool DeviceInstaller::lay_resource_tree() {
    auto skin =
        device::Device::host_path(u"\\Program Files\\OLMO\\Tessarine\\resources\\good_skin.xml");
    std::error_code ec;
    if (sources_.lay_script.empty()) {
        if (skin && fs::exists(*skin, ec))
            return true;
        problems_.push_back("the device has no resource tree and no script to lay it");
        return false;
    }
    // Run on every start: the script adds only what is missing (a file the
    // user removed or a layout that came with a newer build) and keeps what
    // the user changed, unless asked to reset.
    std::vector<std::string> args{"/bin/bash", sources_.lay_script.string()};
    if (sources_.reset_resources)
        args.push_back("--reset");
    args.push_back(device::Device::root().string());
    if (!run_program(args)) {
        problems_.push_back("laying the resource tree failed");
        return false;
    }
    return true;
}

bool DeviceInstaller::place(const fs::path& source, const char16_t* device_path) {
    if (source.empty())
        return true;
    auto target = device::Device::host_path(device_path);
    std::error_code ec;
    if (!target || !fs::exists(source, ec)) {
        problems_.push_back("cannot place " + source.string());
        return false;
    }
    if (fs::exists(*target, ec) &&
        fs::last_write_time(*target, ec) >= fs::last_write_time(source, ec))
        return true;
    fs::create_directories(target->parent_path(), ec);
    // Copied beside and renamed, so that a running device never loads half a file.
    fs::path partial = target->string() + ".partial";
    if (!fs::copy_file(source, partial, fs::copy_options::overwrite_existing, ec) ||
        (fs::rename(partial, *target, ec), ec)) {
        problems_.push_back("cannot copy " + source.string() + ": " + ec.message());
        // A full disk or a place taken leaves no cut-off copy behind.
        std::error_code ignored;
        fs::remove(partial, ignored);
        return false;
    }
    return true;
}

bool DeviceInstaller::register_keyboard() {
    // A registry that cannot be used is told as that: registering would
    // only fail for the same reason.
    HKEY classes = nullptr;
    const LONG status = RegOpenKeyExW(HKEY_CLASSES_ROOT, u"CLSID", 0, KEY_READ, &classes);
    if (classes != nullptr)
        RegCloseKey(classes);
    if (status == ERROR_BADDB) {
        problems_.push_back("the device's registry (registry.dat) is too large to load");
        return false;
    }
    if (status == ERROR_REGISTRY_CORRUPT) {
        problems_.push_back(
            "the device's registry (registry.dat) is damaged and cannot be set "
            "aside");
        return false;
    }
    if (status == ERROR_REGISTRY_IO_FAILED) {
        problems_.push_back("the device's registry (registry.dat) cannot be read");
        return false;
    }
    if (!registered_server(kKeyboardClassId).empty())
        return true;
    HMODULE library = LoadLibraryW(kLenspanelDevicePath);
    if (library == nullptr) {
        problems_.push_back("the device has no keyboard library to register");
        return false;
    }
    auto register_server =
        reinterpret_cast<RegisterServerProc>(GetProcAddressA(library, "DllRegisterServer"));
    HRESULT hr = register_server ? register_server() : E_FAIL;
    FreeLibrary(library);
    if (FAILED(hr) || registered_server(kKeyboardClassId).empty()) {
        problems_.push_back("the keyboard library did not register itself");
        return false;
    }
    return true;
}

}  // namespace tess::emulator
