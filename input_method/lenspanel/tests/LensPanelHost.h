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

    // The resource tree is laid afresh for every host; `log` sets the
    // keyboard's log switch.
    explicit LensPanelHost(bool log = false) {
        const std::string lay = std::string(TESS_SOURCE_DIR) + "/scripts/lay-device.sh --reset '" +
                                device().root().string() + "' >/dev/null";
        ready = std::system(lay.c_str()) == 0;
        // The device's names are case-insensitive: the library goes into
        // the folder the resource tree made.
        const std::filesystem::path dll = *device::Device::host_path(kInstalledPath);
        if (!std::filesystem::exists(dll)) {
            std::filesystem::copy_file(TESS_LENSPANEL_PATH, dll);
        }
        HKEY key = nullptr;
        DWORD on = log ? 1 : 0;
        RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\OLMO", 0, nullptr, 0, KEY_WRITE, nullptr,
                        &key, nullptr);
        RegSetValueExW(key, u"Log", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&on), sizeof on);
        RegCloseKey(key);
        device::MessageBoxes::clear();
    }
    LensPanelHost(const LensPanelHost&) = delete;
    LensPanelHost& operator=(const LensPanelHost&) = delete;

    // Loads the library by its device path. It stays loaded for the rest
    // of the process, as it does in a host that keeps its input method:
    // the process-wide caches of the code linked into it live as long as
    // the library, so unloading it in every test would only measure them.
    bool load() {
        static HMODULE loaded = LoadLibraryW(kInstalledPath);
        library = loaded;
        return library != nullptr;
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
        return device().root() / "Program Files/OLMO/Tessarine/resources";
    }
    const std::filesystem::path& root() const { return device().root(); }

    bool ready = false;
    HMODULE library = nullptr;
    RecordingCallback callback;

  private:
    // One device for the process: the library's objects (its scheduler
    // window among them) belong to the device it was loaded on.
    static device::TestDevice& device() {
        static device::TestDevice d;
        return d;
    }
};

}  // namespace tess::testing
