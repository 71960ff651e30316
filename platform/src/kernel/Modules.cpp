// Modules: the running program and the libraries it loads. A library is a
// host shared object found through its device path and loaded with dlopen;
// its handle answers GetModuleFileNameW with that device path, so code in a
// library finds its own files the way it does on the device. A library that
// exports DllMain is told when it is attached and detached.
#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CaseFold.h"
#include "Device.h"
#include "DevicePath.h"
#include "HandleTable.h"
#include "HostErrors.h"
#include "Modules.h"
#include "Utf.h"
#include "win/base.h"

using namespace tess::platform;
using tess::device::Device;

namespace {

typedef BOOL(WINAPI* DllMainProc)(HINSTANCE, DWORD, LPVOID);

class ModuleObject : public HandleObject {
  public:
    static constexpr HandleKind kKind = HandleKind::Module;
    ModuleObject() : HandleObject(kKind) {}
    bool program = false;
    std::u16string device_path;
    dev_t device = 0;
    ino_t inode = 0;
    void* library = nullptr;  // null for the program and for data files
    int references = 1;
};

struct Modules {
    std::mutex mutex;
    HMODULE program = nullptr;
    std::vector<HMODULE> libraries;
};

Modules& modules() {
    static Modules* m = new Modules;  // libraries may be freed from static destructors
    return *m;
}

std::shared_ptr<ModuleObject> module_of(HMODULE handle) {
    return HandleTable::instance().get<ModuleObject>(handle);
}

HMODULE program_module() {
    Modules& m = modules();
    std::lock_guard lock(m.mutex);
    if (m.program == nullptr) {
        auto object = std::make_shared<ModuleObject>();
        object->program = true;
        m.program = static_cast<HMODULE>(HandleTable::instance().add(std::move(object)));
    }
    return m.program;
}

std::u16string file_part(std::u16string_view path) {
    size_t slash = path.find_last_of(u"\\/");
    return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

// The symbol only if the library itself defines it: dlsym on a library
// handle also searches the libraries it depends on.
void* own_symbol(void* library, const char* name) {
    void* symbol = ::dlsym(library, name);
    struct link_map* map = nullptr;
    Dl_info info;
    if (symbol == nullptr || ::dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr ||
        ::dladdr(symbol, &info) == 0 || info.dli_fname == nullptr ||
        std::strcmp(info.dli_fname, map->l_name) != 0) {
        return nullptr;
    }
    return symbol;
}

DllMainProc dll_main(void* library) {
    void* symbol = library == nullptr ? nullptr : own_symbol(library, "DllMain");
    DllMainProc proc = nullptr;
    static_assert(sizeof proc == sizeof symbol);
    std::memcpy(&proc, &symbol, sizeof proc);
    return proc;
}

// Where the device looks for a library named without a folder: beside the
// program, then in the system folder.
std::vector<std::u16string> candidates(std::u16string_view name) {
    if (name.find_first_of(u"\\/") != std::u16string_view::npos) {
        return {std::u16string(name)};
    }
    std::u16string program = Device::program_path();
    size_t slash = program.find_last_of(u"\\/");
    std::u16string folder = slash == std::u16string::npos ? u"" : program.substr(0, slash);
    return {folder + u"\\" + std::u16string(name), u"\\Windows\\" + std::u16string(name)};
}

HMODULE find_loaded(dev_t device, ino_t inode) {
    Modules& m = modules();
    for (HMODULE handle : m.libraries) {
        auto module = module_of(handle);
        if (module && module->device == device && module->inode == inode) {
            ++module->references;
            return handle;
        }
    }
    return nullptr;
}

}  // namespace

extern "C" HMODULE LoadLibraryExW(LPCWSTR lpLibFileName, HANDLE, DWORD dwFlags) {
    if (lpLibFileName == nullptr || *lpLibFileName == 0) {
        return fail_with(ERROR_INVALID_PARAMETER, HMODULE{});
    }
    for (const std::u16string& device_path : candidates(lpLibFileName)) {
        auto host = resolve_device_path(device_path);
        struct stat st;
        if (!host || ::stat(host->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            continue;
        }
        Modules& m = modules();
        std::unique_lock lock(m.mutex);
        if (HMODULE loaded = find_loaded(st.st_dev, st.st_ino)) {
            return loaded;
        }
        auto module = std::make_shared<ModuleObject>();
        module->device_path = device_path;
        module->device = st.st_dev;
        module->inode = st.st_ino;
        if ((dwFlags & LOAD_LIBRARY_AS_DATAFILE) == 0) {
            // Code stays mapped after the last FreeLibrary: a window procedure
            // or timer callback that a library leaves behind must never jump
            // into unmapped memory, and what the library keeps in its own
            // globals stays reachable.
            module->library = ::dlopen(host->c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
            if (module->library == nullptr) {
                const char* why = ::dlerror();
                std::fprintf(stderr, "LoadLibraryW: %s\n", why != nullptr ? why : "dlopen failed");
                return fail_with(ERROR_BAD_EXE_FORMAT, HMODULE{});
            }
        }
        void* library = module->library;
        auto handle = static_cast<HMODULE>(HandleTable::instance().add(module));
        if (handle == nullptr) {
            if (library != nullptr) {
                ::dlclose(library);
            }
            return fail_with(ERROR_NOT_ENOUGH_MEMORY, HMODULE{});
        }
        m.libraries.push_back(handle);
        lock.unlock();
        // DllMain runs unlocked: it may well ask for its own module name.
        DllMainProc main =
            (dwFlags & DONT_RESOLVE_DLL_REFERENCES) != 0 ? nullptr : dll_main(library);
        if (main != nullptr &&
            !main(reinterpret_cast<HINSTANCE>(handle), DLL_PROCESS_ATTACH, nullptr)) {
            lock.lock();
            std::erase(m.libraries, handle);
            HandleTable::instance().remove(handle, HandleKind::Module);
            lock.unlock();
            ::dlclose(library);
            return fail_with(ERROR_DLL_INIT_FAILED, HMODULE{});
        }
        return handle;
    }
    return fail_with(ERROR_MOD_NOT_FOUND, HMODULE{});
}

void* tess::platform::host_library_of(HMODULE handle) {
    auto module = module_of(handle);
    return module ? module->library : nullptr;
}

// The loaded library whose code or data holds `address`: the library a
// function runs in asks for its own handle without knowing its name.
static HMODULE module_from_address(const void* address) {
    Dl_info info;
    if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
        return nullptr;
    }
    void* library = ::dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) {
        return nullptr;
    }
    ::dlclose(library);
    Modules& m = modules();
    std::lock_guard lock(m.mutex);
    for (HMODULE handle : m.libraries) {
        auto module = module_of(handle);
        if (module && module->library == library) {
            return handle;
        }
    }
    return nullptr;
}

extern "C" BOOL GetModuleHandleExW(DWORD dwFlags, LPCWSTR lpModuleName, HMODULE* phModule) {
    if (phModule == nullptr) {
        return fail_with(ERROR_INVALID_PARAMETER, FALSE);
    }
    *phModule = nullptr;
    HMODULE found = (dwFlags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) != 0
                        ? module_from_address(lpModuleName)
                        : GetModuleHandleW(lpModuleName);
    if (found == nullptr) {
        return fail_with(ERROR_MOD_NOT_FOUND, FALSE);
    }
    if ((dwFlags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT) == 0 &&
        found != program_module()) {
        if (auto module = module_of(found)) {
            std::lock_guard lock(modules().mutex);
            ++module->references;
        }
    }
    *phModule = found;
    return TRUE;
}

extern "C" HMODULE LoadLibraryW(LPCWSTR lpLibFileName) {
    return LoadLibraryExW(lpLibFileName, nullptr, 0);
}

extern "C" BOOL FreeLibrary(HMODULE hLibModule) {
    auto module = module_of(hLibModule);
    if (!module) {
        return fail_with(ERROR_INVALID_HANDLE, FALSE);
    }
    if (module->program) {
        return TRUE;
    }
    Modules& m = modules();
    {
        std::lock_guard lock(m.mutex);
        if (--module->references > 0) {
            return TRUE;
        }
        std::erase(m.libraries, hLibModule);
    }
    if (DllMainProc main = dll_main(module->library)) {
        main(reinterpret_cast<HINSTANCE>(hLibModule), DLL_PROCESS_DETACH, nullptr);
    }
    HandleTable::instance().remove(hLibModule, HandleKind::Module);
    if (module->library != nullptr) {
        ::dlclose(module->library);
    }
    return TRUE;
}

extern "C" HMODULE GetModuleHandleW(LPCWSTR lpModuleName) {
    if (lpModuleName == nullptr) {
        return program_module();
    }
    std::u16string wanted = fold_case(file_part(lpModuleName));
    if (fold_case(file_part(Device::program_path())) == wanted) {
        return program_module();
    }
    Modules& m = modules();
    std::lock_guard lock(m.mutex);
    for (HMODULE handle : m.libraries) {
        auto module = module_of(handle);
        if (module && fold_case(file_part(module->device_path)) == wanted) {
            return handle;
        }
    }
    return fail_with(ERROR_MOD_NOT_FOUND, HMODULE{});
}

// Copies the name, truncated to the buffer with its terminator; a truncated
// name returns nSize and ERROR_INSUFFICIENT_BUFFER.
extern "C" DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize) {
    std::u16string name;
    if (hModule == nullptr) {
        name = Device::program_path();
    } else {
        auto module = module_of(hModule);
        if (!module) {
            return fail_with(ERROR_INVALID_HANDLE, DWORD{0});
        }
        name = module->program ? Device::program_path() : module->device_path;
    }
    if (lpFilename == nullptr || nSize == 0) {
        return fail_with(ERROR_INSUFFICIENT_BUFFER, DWORD{0});
    }
    if (name.size() >= nSize) {
        std::copy(name.begin(), name.begin() + (nSize - 1), lpFilename);
        lpFilename[nSize - 1] = 0;
        return fail_with(ERROR_INSUFFICIENT_BUFFER, nSize);
    }
    std::copy(name.begin(), name.end(), lpFilename);
    lpFilename[name.size()] = 0;
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(name.size());
}

extern "C" FARPROC GetProcAddressA(HMODULE hModule, LPCSTR lpProcName) {
    auto module = module_of(hModule);
    if (!module) {
        return fail_with(ERROR_INVALID_HANDLE, FARPROC{});
    }
    // Ordinals (names below 0x10000) are not kept by host libraries.
    if (lpProcName == nullptr || (reinterpret_cast<ULONG_PTR>(lpProcName) >> 16) == 0 ||
        module->library == nullptr) {
        return fail_with(ERROR_PROC_NOT_FOUND, FARPROC{});
    }
    void* symbol = own_symbol(module->library, lpProcName);
    if (symbol == nullptr) {
        return fail_with(ERROR_PROC_NOT_FOUND, FARPROC{});
    }
    FARPROC proc;
    std::memcpy(&proc, &symbol, sizeof proc);
    return proc;
}

extern "C" FARPROC GetProcAddressW(HMODULE hModule, LPCWSTR lpProcName) {
    if (lpProcName == nullptr || (reinterpret_cast<ULONG_PTR>(lpProcName) >> 16) == 0) {
        return GetProcAddressA(hModule, reinterpret_cast<LPCSTR>(lpProcName));
    }
    return GetProcAddressA(hModule, to_utf8(lpProcName).c_str());
}
