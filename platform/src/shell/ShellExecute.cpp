// "open" of a program: the device path is mapped to its host file, which is
// started as a process of the same device (TESSARINE_DEVICE names the root,
// TESSARINE_PROGRAM the program's device path) without waiting for it. The
// device lists it among its programs and, on a virtual clock, lets no time
// pass until it is idle. StartedPrograms collects the child's exit (and
// notes its exit code) so no zombie is left; the process handle is never
// handed out. The child finds
// this very platform library first, wherever the program's file was copied
// to: every process of one device must share one build of the platform.
#include <dlfcn.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Device.h"
#include "StartedPrograms.h"
#include "Utf.h"
#include "kernel/DevicePath.h"
#include "kernel/HostErrors.h"
#include <windows.h>

extern char** environ;

using namespace tess::platform;

namespace {

bool is_open_verb(LPCWSTR verb) {
    return verb == nullptr || *verb == 0 || std::u16string_view(verb) == u"open";
}

// The folder of the platform library this process runs on; empty when the
// loader cannot tell.
std::string platform_library_folder() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&ShellExecuteExW), &info) == 0 ||
        info.dli_fname == nullptr) {
        return {};
    }
    std::error_code ec;
    auto file = std::filesystem::canonical(info.dli_fname, ec);
    return ec ? std::string() : file.parent_path().string();
}

// The child's environment: ours with TESSARINE_DEVICE pointing at this
// device, TESSARINE_PROGRAM naming the program, and the platform library's
// folder first in LD_LIBRARY_PATH.
std::vector<std::string> child_environment(const std::u16string& program) {
    constexpr std::string_view kLibraryPath = "LD_LIBRARY_PATH=";
    std::vector<std::string> env;
    std::string library_path = platform_library_folder();
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
        const std::string_view entry(*e);
        if (entry.starts_with("TESSARINE_DEVICE=") || entry.starts_with("TESSARINE_PROGRAM=")) {
            continue;
        }
        if (entry.starts_with(kLibraryPath)) {
            const std::string_view rest = entry.substr(kLibraryPath.size());
            if (!rest.empty()) {
                if (!library_path.empty()) {
                    library_path.push_back(':');
                }
                library_path.append(rest);
            }
            continue;
        }
        env.emplace_back(entry);
    }
    env.push_back("TESSARINE_DEVICE=" + tess::device::Device::root().string());
    env.push_back("TESSARINE_PROGRAM=" + to_utf8(program));
    if (!library_path.empty()) {
        env.push_back(std::string(kLibraryPath) + library_path);
    }
    return env;
}

std::u16string file_name(std::u16string_view path) {
    size_t cut = path.find_last_of(u"\\/");
    return std::u16string(cut == std::u16string_view::npos ? path : path.substr(cut + 1));
}

}  // namespace

extern "C" BOOL ShellExecuteExW(LPSHELLEXECUTEINFOW info) {
    if (info == nullptr || info->lpFile == nullptr || *info->lpFile == 0) {
        return fail_with(ERROR_INVALID_PARAMETER, FALSE);
    }
    info->hProcess = nullptr;
    if (!is_open_verb(info->lpVerb)) {
        return fail_with(ERROR_NOT_SUPPORTED, FALSE);
    }
    auto host = resolve_device_path(info->lpFile);
    struct stat st;
    if (!host || ::stat(host->c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        ::access(host->c_str(), X_OK) != 0) {
        return fail_with(ERROR_FILE_NOT_FOUND, FALSE);
    }
    // The parameters reach the program as one argument, the way the device
    // hands a program its whole command line.
    std::vector<std::string> args{host->string()};
    if (info->lpParameters != nullptr && *info->lpParameters != 0) {
        args.push_back(to_utf8(info->lpParameters));
    }
    std::vector<std::string> env = child_environment(info->lpFile);
    std::vector<char*> argv, envp;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, host->c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
        return fail_with(ERROR_FILE_NOT_FOUND, FALSE);
    }
    tess::device::StartedPrograms::watch(pid, file_name(info->lpFile));
    info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<ULONG_PTR>(33));
    return TRUE;
}
