// The running process: tick count and sleeping on the device clock, debug
// output, identities, termination and the system version.
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "Clock.h"
#include "Device.h"
#include "HostErrors.h"
#include "Utf.h"
#include "win/base.h"

using tess::device::Clock;
using tess::device::Device;
using namespace tess::platform;

namespace {
// The pseudo handle that names the calling process.
HANDLE const kCurrentProcess = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));
}  // namespace

extern "C" DWORD GetTickCount(void) {
    return Clock::now_ms();
}

// On the virtual clock a sleep is the passing of time itself: the clock
// moves on and the call returns at once, so timed code runs exactly and fast.
extern "C" void Sleep(DWORD dwMilliseconds) {
    if (Clock::is_virtual()) {
        Clock::advance_ms(dwMilliseconds);
        return;
    }
    if (dwMilliseconds == 0) {
        ::sched_yield();
        return;
    }
    struct timespec wait = {static_cast<time_t>(dwMilliseconds / 1000),
                            static_cast<long>(dwMilliseconds % 1000) * 1000000L};
    while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
}

extern "C" void OutputDebugStringW(LPCWSTR lpOutputString) {
    if (lpOutputString == nullptr) {
        return;
    }
    std::string text = to_utf8(lpOutputString);
    // One write per call, so that lines of several threads do not interleave.
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += static_cast<size_t>(n);
    }
}

extern "C" HANDLE GetCurrentProcess(void) {
    return kCurrentProcess;
}

extern "C" DWORD GetCurrentProcessId(void) {
    return static_cast<DWORD>(::getpid());
}

extern "C" DWORD GetCurrentThreadId(void) {
    return static_cast<DWORD>(::syscall(SYS_gettid));
}

// Termination is immediate: no destructors, no buffered output, no exit
// handlers, as when the device ends a process.
extern "C" void ExitProcess(UINT uExitCode) {
    ::_exit(static_cast<int>(uExitCode));
}

extern "C" BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode) {
    if (hProcess != kCurrentProcess) {
        return fail_with(ERROR_INVALID_HANDLE, FALSE);
    }
    ::_exit(static_cast<int>(uExitCode));
}

extern "C" BOOL GetVersionExW(LPOSVERSIONINFOW lpVersionInformation) {
    if (lpVersionInformation == nullptr ||
        lpVersionInformation->dwOSVersionInfoSize < sizeof(OSVERSIONINFOW)) {
        return fail_with(ERROR_INSUFFICIENT_BUFFER, FALSE);
    }
    const auto& settings = Device::settings();
    OSVERSIONINFOW& info = *lpVersionInformation;
    info.dwMajorVersion = static_cast<DWORD>(settings.os_major);
    info.dwMinorVersion = static_cast<DWORD>(settings.os_minor);
    info.dwBuildNumber = 0;
    info.dwPlatformId = VER_PLATFORM_WIN32_CE;
    info.szCSDVersion[0] = 0;
    return TRUE;
}
