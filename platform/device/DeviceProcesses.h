// The processes of one device as the virtual clock sees them. Time moves
// only when every process has run until it is idle, and then only to the
// earliest timer of any process, so timers of all processes fire in
// device-time order and a headless run is exact however many programs it
// starts.
//
// A process is idle when its message loop found nothing to do after the
// last piece of work it was given (a request of another process, damage,
// a lost activation) at the clock's present time; it then publishes its
// earliest timer. The driver of the clock waits for that, running its own
// messages meanwhile, and gives up on a process that does not get there in
// time: that one is treated as gone and time moves on without it.
//
// Programs started on the device are listed with their exit codes.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tess::device {

class DeviceProcesses {
  public:
    // This process was given a piece of work; it is busy until its loop
    // has looked again.
    static void note_work();
    // The work count, read before a loop looks for messages.
    static uint32_t work_seen();
    // The loop found nothing to do after `seen_work`, at `seen_clock`;
    // `next_due` is its earliest timer.
    static void mark_idle(uint32_t seen_work, uint32_t seen_clock,
                          std::optional<uint32_t> next_due);

    // Driver: runs `run_own` (which dispatches this thread's messages and
    // returns how many) until it finds nothing and every other process of
    // the device is idle at the present time.
    static void settle(const std::function<int()>& run_own);
    // Driver: the earliest timer that another process published, after
    // `now` on the wrapping tick count.
    static std::optional<uint32_t> others_next_due(uint32_t now);

    // A program was started (by this process) as `pid`; it counts as busy
    // from now until it first is idle or ends.
    static void started(pid_t pid, const std::u16string& name);
    // The program `pid` ended, by itself with `exit_code` or killed by a
    // signal (no code). Told while its process is still a zombie: another
    // process that found it dead first would list it ended without a code.
    static void ended(pid_t pid, std::optional<int> exit_code);
    // The zombie of the program `pid` was collected: its slot is freed at
    // once, before another process could take its id. What it told the
    // device (its windows, the work area, the input panel) every process
    // then finds gone at one look.
    static void collected(pid_t pid);

    struct Program {
        std::u16string name;
        bool running = false;
        std::optional<int> exit_code;
    };
    // The programs started on the device since its shared memory was made.
    static std::vector<Program> programs();
};

}  // namespace tess::device
