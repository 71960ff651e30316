// What the processes of one device share, as it lies in the device's shared
// memory file ("<root>/.system/device.shm"): a header with the device's
// kind (screen size, density, class and platform version), the clock and
// the active window; a slot per process; the stack of
// top-level windows of every process, front to back; the programs started
// on the device; the input panel and the work area as the shell told them;
// the entries of every process's menu bars and open popup menus; then the
// screen's pixels, page-aligned.
//
// Plain data only, the same layout in every process of one build. Any
// process may be killed at any moment and any byte may be damaged, so every
// reader validates what it takes out (SharedDevice does) and nothing here
// is a pointer, an offset that is followed, or a length that is trusted.
#pragma once

#include <cstdint>

namespace tess::device::shared {

constexpr uint32_t kMagic = 0x54534844;  // "DHST"
// Bumped whenever the layout changes: a file of another build is made anew.
constexpr uint32_t kVersion = 8;
constexpr int kMaxProcesses = 16;
constexpr int kMaxWindows = 64;
constexpr int kMaxPrograms = 16;
// Enough for the soft keys of every bar on the screen and a long popup; a
// menu with more entries shows its first ones to other processes.
constexpr int kMaxMenuEntries = 96;
// Class names and titles are kept to this many characters: enough for every
// class and caption of the system, and a fixed size keeps the table flat.
constexpr int kNameChars = 63;
// Screen coordinates beyond this are damage, never a real window.
constexpr int32_t kMaxCoordinate = 1 << 16;

constexpr uint32_t kShellDoneButton = 1;
constexpr uint32_t kShellTaskbarHidden = 2;
constexpr uint32_t kShellSipButtonHidden = 4;
constexpr uint32_t kShellStartIconHidden = 8;
constexpr uint32_t kShellSipPreference = 16;

struct Rect {
    int32_t left, top, right, bottom;
};

struct Name {
    uint32_t length;
    char16_t chars[kNameChars + 1];
};

enum class ProcessState : uint32_t { Free = 0, Starting = 1, Running = 2 };

struct ProcessSlot {
    uint32_t state;  // ProcessState
    int32_t pid;
    Name program;
    // Every write another process makes into this slot (damage, a lost
    // activation), and every request this process takes from another, counts
    // one piece of work. The process is idle when it found nothing to do
    // after its last piece of work, at the clock's present time.
    uint32_t work;
    uint32_t idle_work;
    uint32_t idle_clock;
    uint32_t idle_valid;
    uint32_t has_timer;
    uint32_t next_due;
    // What others uncovered of this process's windows (screen coordinates).
    uint32_t has_damage;
    Rect damage;
    // Set when another process took the activation from this one.
    uint32_t deactivated;
    // Set when a window of another process changed what it asks of the
    // shell (the title-bar OK button, the input panel, full screen) or the
    // foreground window moved.
    uint32_t shell_changed;
    // kShellArea* bits: what the shell had told is gone with its teller.
    uint32_t shell_area_gone;
    // Set while this process hands the events it took out of the slot to
    // its window code; the end of it counts one piece of work, so that
    // what the events caused is done before the process is idle again.
    uint32_t handling;
};

struct WindowEntry {
    uint32_t used;  // 1, or the entry is free
    int32_t pid;
    uint64_t handle;  // the window's handle value in its process
    uint64_t owner;   // its owner's handle value, or 0
    Rect rect;        // screen coordinates
    uint32_t style;
    uint32_t ex_style;
    // What the window asks of the shell: kShell* bits, and the input panel
    // state it prefers when kShellSipPreference is set.
    uint32_t shell_flags;
    int32_t sip_preference;
    Name class_name;
    Name title;
};

struct ProgramEntry {
    uint32_t used;  // 1, or the entry is free
    int32_t pid;
    uint32_t running;
    uint32_t exited;  // the exit code is known
    int32_t exit_code;
    uint32_t reserved;
    Name name;
};

constexpr uint32_t kShellAreaWorkArea = 1;
constexpr uint32_t kShellAreaPanel = 2;

// What the shell of the device told every process: the work area it keeps
// for programs, and the input panel its host shows (InputPanel.h). Each
// half holds while the process that told it lives.
struct ShellArea {
    int32_t work_area_pid;  // 0: no shell set a work area
    uint32_t reserved;
    Rect work_area;
    int32_t panel_pid;  // 0: no input panel host
    uint32_t panel_shown;
    uint64_t panel_window;  // the host's panel window, its handle value there
    Rect panel;
};

enum class MenuKind : uint32_t { Free = 0, BarButton = 1, PopupEntry = 2 };
constexpr uint32_t kMenuEnabled = 1;
constexpr uint32_t kMenuChecked = 2;
constexpr uint32_t kMenuSeparator = 4;
constexpr uint32_t kMenuFlags = kMenuEnabled | kMenuChecked | kMenuSeparator;

// One button of a menu bar (or soft key) or one entry of an open popup
// menu, kept by the process that owns its window. Where it is on the screen
// and whether it shows follow from its window's entry.
struct MenuEntry {
    uint32_t kind;  // MenuKind; Free for an unused entry
    int32_t pid;
    uint64_t window;  // the bar's or popup's handle value in its process
    uint32_t order;   // its place in the window: left to right, top to bottom
    uint32_t flags;   // kMenu* bits
    Rect rect;        // the window's client coordinates
    Name text;
};

struct Header {
    uint32_t magic;
    uint32_t version;
    int32_t width;
    int32_t height;
    int32_t dpi;
    int32_t creator_pid;
    // Bumped (and waited on) for every change another process should notice.
    uint32_t sequence;
    // The device clock: real time counts from `epoch_ns` (monotonic host
    // time); virtual time is `clock_ms`, moved only by `clock_driver_pid`.
    uint32_t clock_virtual;
    uint32_t clock_ms;
    int32_t clock_driver_pid;
    int64_t epoch_ns;
    int32_t active_pid;
    uint32_t reserved;
    uint64_t active_handle;
    int32_t capture_pid;
    uint32_t window_count;
    // What the maker booted; a process that joins the device takes these,
    // as it takes the screen.
    uint32_t device_class;  // DeviceClass
    int32_t os_major;
    int32_t os_minor;
    uint32_t reserved2;
};

struct Tables {
    Header header;
    ProcessSlot processes[kMaxProcesses];
    WindowEntry windows[kMaxWindows];  // front to back, `window_count` used
    ProgramEntry programs[kMaxPrograms];
    ShellArea shell_area;
    MenuEntry menus[kMaxMenuEntries];  // in no order; Free ones anywhere
};

// The pixels start on the first page after the tables.
constexpr uint64_t kPixelsOffset = (sizeof(Tables) + 4095) / 4096 * 4096;

}  // namespace tess::device::shared
