// The programs this process started on the device (ShellExecuteEx "open"),
// until each has ended: a reaper thread per program collects its exit and
// notes it in the device's list of programs. A program's process id stays
// valid for `end_all` until its exit was collected, so ending them never
// signals a process that merely reuses an old id.
//
// The device's maker ends its programs when it ends: a headless run must
// not leave the settings program running after its script (a person would
// have closed it; a test's output would stay open).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tess::device {

class StartedPrograms {
  public:
    // Takes `pid`, a child just started as `name`, into the device's list
    // and collects its exit when it comes.
    static void watch(pid_t pid, const std::u16string& name);
    // The children of this process that have not ended yet.
    static std::vector<pid_t> running();

    struct Ended {
        int asked = 0;   // programs that were running
        int killed = 0;  // of those, the ones that did not close in time
    };
    // Asks every running child to close (WM_CLOSE to its visible top-level
    // windows that no other window owns), runs this thread's messages
    // meanwhile so that the children's requests are answered, and kills
    // (SIGKILL) those still running after `grace_ms` of real time.
    static Ended end_all(uint32_t grace_ms);
};

}  // namespace tess::device
