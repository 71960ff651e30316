#include "StartedPrograms.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "DeviceProcesses.h"
#include "MessagePump.h"
#include "MonotonicTime.h"
#include <windows.h>

namespace tess::device {

namespace {

// How long one look at the children waits for news before this thread's
// messages run again.
constexpr uint32_t kLookMs = 10;

struct Children {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<pid_t> pids;  // started and not yet collected
};

Children& children() {
    static Children* c = new Children;  // reaper threads may outlive statics
    return *c;
}

void reap(pid_t pid) {
    // Waits without collecting: the id stays this child's (a zombie) while
    // it is still listed, so end_all may signal it safely.
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0 &&
           errno == EINTR) {
    }
    // Told while the zombie still counts as alive: once it is collected,
    // any process's look at the device would find it gone and list it
    // ended with no exit code.
    DeviceProcesses::ended(
        pid, info.si_code == CLD_EXITED ? std::optional<int>(info.si_status & 0xff) : std::nullopt);
    {
        Children& c = children();
        std::lock_guard lock(c.mutex);
        std::erase(c.pids, pid);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    DeviceProcesses::collected(pid);
    children().changed.notify_all();
}

struct CloseRequest {
    std::vector<pid_t> pids;
    int windows = 0;
};

BOOL CALLBACK ask_to_close(HWND hwnd, LPARAM data) {
    auto* request = reinterpret_cast<CloseRequest*>(data);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    const bool ours = std::find(request->pids.begin(), request->pids.end(),
                                static_cast<pid_t>(pid)) != request->pids.end();
    if (ours && IsWindowVisible(hwnd) && GetWindow(hwnd, GW_OWNER) == nullptr &&
        PostMessageW(hwnd, WM_CLOSE, 0, 0))
        ++request->windows;
    return TRUE;
}

}  // namespace

void StartedPrograms::watch(pid_t pid, const std::u16string& name) {
    {
        Children& c = children();
        std::lock_guard lock(c.mutex);
        c.pids.push_back(pid);
    }
    DeviceProcesses::started(pid, name);
    std::thread(reap, pid).detach();
}

std::vector<pid_t> StartedPrograms::running() {
    Children& c = children();
    std::lock_guard lock(c.mutex);
    return c.pids;
}

StartedPrograms::Ended StartedPrograms::end_all(uint32_t grace_ms) {
    Ended ended;
    CloseRequest request{running()};
    ended.asked = static_cast<int>(request.pids.size());
    if (request.pids.empty())
        return ended;
    EnumWindows(&ask_to_close, reinterpret_cast<LPARAM>(&request));
    const int64_t deadline = monotonic_ns() + static_cast<int64_t>(grace_ms) * 1'000'000;
    Children& c = children();
    for (;;) {
        MessagePump::dispatch_pending();
        {
            std::unique_lock lock(c.mutex);
            if (c.pids.empty())
                return ended;
            if (monotonic_ns() >= deadline) {
                for (pid_t pid : c.pids)
                    ::kill(pid, SIGKILL);
                ended.killed = static_cast<int>(c.pids.size());
                // The reapers collect them now; wait for that so the
                // device's list tells how they ended.
                c.changed.wait_for(lock, std::chrono::milliseconds(grace_ms + kLookMs),
                                   [&] { return c.pids.empty(); });
                return ended;
            }
        }
        // Whatever the children send or post here meanwhile is answered.
        MessagePump::wait_for_message(kLookMs);
    }
}

}  // namespace tess::device
