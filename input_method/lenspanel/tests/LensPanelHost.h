// The library as the input panel host sees it: a test device with the
// shipped resource tree and lenspanel.dll laid where it is installed, the
// library loaded by its device path and driven only through its exports.
// A recording callback stands in for the host's side.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MessageBoxes.h"
#include "MessagePump.h"
#include "TestDevice.h"
#include "input_method/tests/RecordingCallback.h"

namespace tess::testing {

inline constexpr CLSID kLensPanelClass = {
    0x42429695, 0xAE04, 0x11D0, {0xA4, 0xF8, 0x00, 0xAA, 0x00, 0xA7, 0x49, 0xB9}};
inline constexpr CLSID kOtherClass = {
    0x12345678, 0x1234, 0x1234, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0}};
inline constexpr const char16_t* kInstalledPath =
    u"\\Program Files\\OLMO\\tessarine\\lenspanel.dll";

class LensPanelHost {
  public:
    typedef HRESULT(STDMETHODCALLTYPE* GetClassObject)(REFCLSID, REFIID, void**);
    typedef HRESULT(STDMETHODCALLTYPE* NoArguments)();

    // `log` switches the keyboard's log on before the library is loaded.
    explicit LensPanelHost(bool log = false) {
        const std::string lay = std::string(TESS_SOURCE_DIR) + "/scripts/lay-device.sh '" +
                                device_.root().string() + "' >/dev/null";
        ready = std::system(lay.c_str()) == 0;
        // The device's names are case-insensitive: the library goes into
        // the folder the resource tree made.
        const std::filesystem::path dll = *device::Device::host_path(kInstalledPath);
        std::filesystem::create_directories(dll.parent_path());
        std::filesystem::copy_file(TESS_LENSPANEL_PATH, dll,
                                   std::filesystem::copy_options::overwrite_existing);
        if (log) {
            HKEY key = nullptr;
            DWORD one = 1;
            RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\OLMO", 0, nullptr, 0, KEY_WRITE, nullptr,
                            &key, nullptr);
            RegSetValueExW(key, u"Log", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one),
                           sizeof one);
            RegCloseKey(key);
        }
        device::MessageBoxes::clear();
    }
    ~LensPanelHost() { unload(); }
    LensPanelHost(const LensPanelHost&) = delete;
    LensPanelHost& operator=(const LensPanelHost&) = delete;

    bool load(const char16_t* device_path = kInstalledPath) {
        library = LoadLibraryW(device_path);
        return library != nullptr;
    }
    void unload() {
        if (library != nullptr) {
            FreeLibrary(library);
            library = nullptr;
        }
    }

    HRESULT getClassObject(REFCLSID id, REFIID iid, void** out) const {
        return reinterpret_cast<GetClassObject>(GetProcAddressA(library, "DllGetClassObject"))(
            id, iid, out);
    }
    HRESULT call(const char* name) const {
        return reinterpret_cast<NoArguments>(GetProcAddressA(library, name))();
    }

    IClassFactory* factory(REFCLSID id = kLensPanelClass) const {
        IClassFactory* f = nullptr;
        return SUCCEEDED(getClassObject(id, IID_IClassFactory, reinterpret_cast<void**>(&f)))
                   ? f
                   : nullptr;
    }
    // A new input method through a factory that is released at once.
    IInputMethod* create() const {
        IClassFactory* f = factory();
        if (f == nullptr) {
            return nullptr;
        }
        IInputMethod* method = nullptr;
        f->CreateInstance(nullptr, IID_IInputMethod, reinterpret_cast<void**>(&method));
        f->Release();
        return method;
    }

    // The texts of the message boxes shown so far.
    static std::vector<std::u16string> boxes() {
        std::vector<std::u16string> texts;
        for (const auto& r : device::MessageBoxes::records()) {
            texts.push_back(r.text);
        }
        return texts;
    }

    std::filesystem::path resources() const {
        return device_.root() / "Program Files/OLMO/Tessarine/resources";
    }
    const std::filesystem::path& root() const { return device_.root(); }

    bool ready = false;
    HMODULE library = nullptr;
    RecordingCallback callback;

  private:
    device::TestDevice device_;
};

}  // namespace tess::testing
