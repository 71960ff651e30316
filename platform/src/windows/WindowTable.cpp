/*
 * Mirrors this process's top-level windows into a table shared by the processes of the device, and
 * answers from it which window is in front, active or holds the capture. Writers change the table
 * under the device lock and call notify after releasing it; without a device they do nothing, and
 * most readers return nullopt so that callers can fall back on local data. Work for another
 * process is marked in its slot and counted there. On the receiving side, handle_events repaints,
 * passes on activation and shell changes, and then repairs this process's own entries. Where both
 * locks are held here, the window lock is taken before the device lock.
 */
#include "WindowTable.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "Activation.h"
#include "SharedDevice.h"
#include "TableValues.h"
#include "ThreadQueue.h"
#include "shell/FrontBars.h"
#include "shell/ShellListener.h"
#include "shell/SipParameters.h"
#include "WindowManager.h"

namespace tess::platform {

namespace {

using device::SharedDevice;
namespace shared = device::shared;

bool topmost(uint32_t ex_style) {
    return (ex_style & WS_EX_TOPMOST) != 0;
}

// An entry is known by process and handle together, since two processes may use the same handle
// value.
int find_entry(const shared::Tables& t, int pid, uint64_t handle) {
    for (uint32_t i = 0; i < t.header.window_count; ++i) {
        if (t.windows[i].pid == pid && t.windows[i].handle == handle)
            return static_cast<int>(i);
    }
    return -1;
}

uint32_t shell_flags(const device::ShellRequests& r) {
    return (r.done_button ? shared::kShellDoneButton : 0) |
           (r.taskbar_hidden ? shared::kShellTaskbarHidden : 0) |
           (r.sip_button_hidden ? shared::kShellSipButtonHidden : 0) |
           (r.start_icon_hidden ? shared::kShellStartIconHidden : 0) |
           (r.sip_preference ? shared::kShellSipPreference : 0);
}

// The reverse of shell_flags, with the preference's value read from its own field.
device::ShellRequests shell_requests(const shared::WindowEntry& e) {
    device::ShellRequests r;
    r.done_button = (e.shell_flags & shared::kShellDoneButton) != 0;
    r.taskbar_hidden = (e.shell_flags & shared::kShellTaskbarHidden) != 0;
    r.sip_button_hidden = (e.shell_flags & shared::kShellSipButtonHidden) != 0;
    r.start_icon_hidden = (e.shell_flags & shared::kShellStartIconHidden) != 0;
    // A preference out of the states' range is damage and reads as none.
    if ((e.shell_flags & shared::kShellSipPreference) != 0 && e.sip_preference >= SIP_UP &&
        e.sip_preference <= SIP_INPUTDIALOG)
        r.sip_preference = static_cast<SIPSTATE>(e.sip_preference);
    return r;
}

// Callers start from a zeroed entry, so a field not set here holds zero rather than leftovers from
// another window.
void fill(shared::WindowEntry& e, const Window& w) {
    e.used = 1;
    e.pid = ::getpid();
    e.handle = handle_value(w.hwnd);
    e.owner = handle_value(w.owner);
    e.rect = to_table(w.rect);
    e.style = w.style;
    e.ex_style = w.ex_style;
    e.shell_flags = shell_flags(w.shell);
    // Zero here does not by itself mean "none"; the flag in shell_flags tells the two apart.
    e.sip_preference = w.shell.sip_preference ? static_cast<int32_t>(*w.shell.sip_preference) : 0;
    SharedDevice::set_name(e.class_name, w.class_name);
    SharedDevice::set_name(e.title, w.text);
}

TableWindow from_entry(const shared::WindowEntry& e) {
    TableWindow t;
    t.pid = e.pid;
    t.handle = e.handle;
    t.owner = e.owner;
    t.rect = {e.rect.left, e.rect.top, e.rect.right, e.rect.bottom};
    t.style = e.style;
    t.ex_style = e.ex_style;
    t.class_name = SharedDevice::name_of(e.class_name);
    t.title = SharedDevice::name_of(e.title);
    t.shell = shell_requests(e);
    return t;
}

void erase_at(shared::Tables& t, int index) {
    uint32_t count = t.header.window_count;
    // Closes the gap and keeps the front-to-back order: removing index 1 of 5 entries moves 5 - 1
    // - 1 = 3 of them. The index must name an entry in use, or the count would go wrong.
    std::memmove(&t.windows[index], &t.windows[index + 1],
                 (count - static_cast<uint32_t>(index) - 1) * sizeof(shared::WindowEntry));
    t.windows[count - 1] = shared::WindowEntry{};
    t.header.window_count = count - 1;
}

void insert_at(shared::Tables& t, uint32_t index, const shared::WindowEntry& e) {
    uint32_t count = t.header.window_count;
    // The caller must make sure that there is room for one more entry and that the index is at
    // most the count. Inserting at 2 among 5 entries moves 3 of them back.
    std::memmove(&t.windows[index + 1], &t.windows[index],
                 (count - index) * sizeof(shared::WindowEntry));
    t.windows[index] = e;
    t.header.window_count = count + 1;
}

// What the table says of this process's windows is put right where damage
// changed it, windows it lost go back in, behind the others of their band,
// and entries that damage made of no window of it go.
void republish_own() {
    auto device = SharedDevice::current();
    if (!device)
        return;
    WindowManager& wm = WindowManager::instance();
    // Held to the end, so the windows stay the same between the check under the device lock and
    // the placing after it.
    auto lock = wm.lock();
    const std::vector<HWND> tops = wm.top_levels();
    std::vector<std::shared_ptr<Window>> lost;
    std::vector<RECT> ghosts;
    bool changed = false;
    {
        auto g = device->lock();
        // A slot lost to damage is taken again, or no other process would
        // count this one's work or reach it any more.
        g.own_slot();
        shared::Tables& t = g.tables();
        // Runs backwards because erase_at moves later entries down, and those have been checked
        // already.
        for (uint32_t i = t.header.window_count; i-- > 0;) {
            const shared::WindowEntry& e = t.windows[i];
            if (e.pid != ::getpid() || std::any_of(tops.begin(), tops.end(), [&](HWND h) {
                    return handle_value(h) == e.handle;
                }))
                continue;
            // Read before the erase, after which `e` refers to the slot's next occupant.
            if (e.style & WS_VISIBLE)
                ghosts.push_back({e.rect.left, e.rect.top, e.rect.right, e.rect.bottom});
            erase_at(t, static_cast<int>(i));
            changed = true;
        }
        for (HWND h : tops) {
            auto w = wm.local(h);
            // A window being destroyed must not get its entry back.
            if (!w || w->destroying)
                continue;
            int at = find_entry(g.tables(), ::getpid(), handle_value(h));
            if (at < 0) {
                lost.push_back(w);
                continue;
            }
            shared::WindowEntry truth{};
            fill(truth, *w);
            // Written only when something differs, so a table that is already right causes no
            // notify.
            if (std::memcmp(&truth, &g.tables().windows[at], sizeof truth) != 0) {
                g.tables().windows[at] = truth;
                changed = true;
            }
        }
    }
    // Done after the device lock is released, since table_place takes it itself. Going front to
    // back and placing each window last keeps the order among the lost ones. table_place also does
    // its own notify.
    for (const auto& w : lost)
        table_place(*w, HWND_BOTTOM);
    // What a ghost covered shows again, here and in the other processes.
    for (const RECT& r : ghosts) {
        // A null `except` leaves no window out.
        wm.expose_local(r, nullptr);
        table_post_damage(r);
    }
    if (changed)
        device->notify();
}

// The shell that set the work area, or the host of the input panel, died:
// this process's windows hear it as they hear a change, and place
// themselves again without it.
void tell_shell_area_gone(uint32_t gone) {
    std::vector<HWND> tops;
    {
        WindowManager& wm = WindowManager::instance();
        auto lock = wm.lock();
        tops = wm.top_levels();
    }
    // The handles were copied under the lock, so the posting runs without it. The two bits are
    // tested separately, and a window can get both messages.
    for (HWND h : tops) {
        if (gone & shared::kShellAreaWorkArea)
            PostMessageW(h, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
        if (gone & shared::kShellAreaPanel)
            PostMessageW(h, WM_SETTINGCHANGE, SPI_SETSIPINFO, 0);
    }
}

// What another process left for this one, run without any lock held.
void handle_events(const SharedDevice::Events& events) {
    // The damage is in screen coordinates, and expose_local turns it into each window's own.
    if (events.damage) {
        WindowManager& wm = WindowManager::instance();
        auto lock = wm.lock();
        const shared::Rect& d = *events.damage;
        wm.expose_local(RECT{d.left, d.top, d.right, d.bottom}, nullptr);
    }
    if (events.deactivated)
        lost_activation();
    if (events.shell_changed) {
        menu_bars_follow_foreground();
        tell_shell_listener(nullptr);
    }
    if (events.shell_area_gone != 0)
        tell_shell_area_gone(events.shell_area_gone);
    // These two run whatever the flags above say, so repairing the table does not depend on any
    // one event.
    republish_own();
    republish_input_panel();
}

// The events are done with (or there were none and the clock may have
// moved): every thread looks at its queue and timers again.
void events_passed_on() {
    ThreadQueue::wake_all();
}

}  // namespace

void table_place(const Window& w, HWND after) {
    auto device = SharedDevice::current();
    if (!device || w.parent != nullptr)
        return;
    {
        auto g = device->lock();
        shared::Tables& t = g.tables();
        const int self = ::getpid();
        int at = find_entry(t, self, handle_value(w.hwnd));
        // The old entry goes first, so a window that is only restacked frees its own place before
        // the check for a full table.
        if (at >= 0)
            erase_at(t, at);
        if (t.header.window_count >= static_cast<uint32_t>(shared::kMaxWindows))
            return;  // a full table: the window stays this process's own
        uint32_t first_plain = 0;
        // The bands here span all processes, unlike those of the local list, so the position is
        // worked out anew from the table.
        while (first_plain < t.header.window_count && topmost(t.windows[first_plain].ex_style))
            ++first_plain;
        uint32_t band_start = topmost(w.ex_style) ? 0 : first_plain;
        uint32_t band_end = topmost(w.ex_style) ? first_plain : t.header.window_count;
        uint32_t index = band_start;
        if (after == HWND_BOTTOM) {
            index = band_end;
        } else if (after != HWND_TOP && after != HWND_TOPMOST && after != HWND_NOTOPMOST &&
                   after != nullptr) {
            // Only this process's entries are searched; an `after` without one leaves the window
            // at the front of its band.
            int a = find_entry(t, self, handle_value(after));
            if (a >= 0)
                index = static_cast<uint32_t>(a) + 1;
        }
        // With 2 topmost entries among 5, a plain window goes to index 2 for HWND_TOP and to 5 for
        // HWND_BOTTOM. Placed behind the entry at 0 it would get 1, which becomes 2.
        index = std::clamp(index, band_start, band_end);
        shared::WindowEntry e{};
        fill(e, w);
        insert_at(t, index, e);
    }
    device->notify();
}

// Rewrites the entry where it stands and leaves the stacking order alone. A window without an
// entry is not added; table_place does that.
void table_update(const Window& w) {
    auto device = SharedDevice::current();
    if (!device || w.parent != nullptr)
        return;
    {
        auto g = device->lock();
        int at = find_entry(g.tables(), ::getpid(), handle_value(w.hwnd));
        if (at < 0)
            return;
        shared::WindowEntry e{};
        fill(e, w);
        g.tables().windows[at] = e;
    }
    device->notify();
}

void table_remove(HWND hwnd) {
    auto device = SharedDevice::current();
    if (!device)
        return;
    {
        auto g = device->lock();
        shared::Tables& t = g.tables();
        int at = find_entry(t, ::getpid(), handle_value(hwnd));
        if (at < 0)
            return;
        erase_at(t, at);
        // The device must not go on naming a removed window as the active one.
        if (t.header.active_pid == ::getpid() && t.header.active_handle == handle_value(hwnd)) {
            t.header.active_pid = 0;
            t.header.active_handle = 0;
        }
    }
    device->notify();
}

// No value means there is no device; an empty list means a device with no windows in its table.
std::optional<std::vector<TableWindow>> table_windows() {
    auto device = SharedDevice::current();
    if (!device)
        return std::nullopt;
    std::vector<TableWindow> out;
    auto g = device->lock();
    const shared::Tables& t = g.tables();
    for (uint32_t i = 0; i < t.header.window_count; ++i)
        out.push_back(from_entry(t.windows[i]));
    return out;
}

std::optional<std::vector<RECT>> table_rects_above(HWND hwnd) {
    auto device = SharedDevice::current();
    if (!device)
        return std::nullopt;
    auto g = device->lock();
    const shared::Tables& t = g.tables();
    int at = find_entry(t, ::getpid(), handle_value(hwnd));
    // No value differs from an empty list, which says that nothing lies in front. It makes
    // window_geometry use the local siblings instead.
    if (at < 0)
        return std::nullopt;
    std::vector<RECT> out;
    // Index 0 is the frontmost window, so the entries before this one are those in front of it,
    // whichever process they belong to.
    for (int i = 0; i < at; ++i) {
        const shared::WindowEntry& e = t.windows[i];
        if (e.style & WS_VISIBLE)
            out.push_back({e.rect.left, e.rect.top, e.rect.right, e.rect.bottom});
    }
    return out;
}

namespace {

TableWindow front_window_at(const shared::Tables& t, POINT p) {
    // The first hit is the frontmost. Right and bottom edges are outside: {0,0,10,10} holds (9,9)
    // but not (10,10).
    for (uint32_t i = 0; i < t.header.window_count; ++i) {
        const shared::WindowEntry& e = t.windows[i];
        if ((e.style & WS_VISIBLE) && p.x >= e.rect.left && p.x < e.rect.right &&
            p.y >= e.rect.top && p.y < e.rect.bottom)
            return from_entry(e);
    }
    return TableWindow{};
}

}  // namespace

std::optional<TableWindow> table_window_at(POINT p) {
    auto device = SharedDevice::current();
    if (!device)
        return std::nullopt;
    auto g = device->lock();
    return front_window_at(g.tables(), p);
}

std::optional<PenTarget> table_pen_target(POINT p) {
    auto device = SharedDevice::current();
    if (!device)
        return std::nullopt;
    auto g = device->lock();
    // The capture and the window under the pen are read under one lock, so both belong to the same
    // moment.
    PenTarget target;
    target.capture_pid = g->header.capture_pid;
    target.window = front_window_at(g.tables(), p);
    return target;
}

bool table_has(int pid, uint64_t handle) {
    auto device = SharedDevice::current();
    if (!device)
        return false;
    auto g = device->lock();
    // False also comes back when there is no device.
    return find_entry(g.tables(), pid, handle) >= 0;
}

namespace {

// Marks every other running process of the device with `mark` as work to do.
template <class Mark>
void post_to_others(Mark mark) {
    auto device = SharedDevice::current();
    if (!device)
        return;
    bool any = false;
    {
        auto g = device->lock();
        for (shared::ProcessSlot& s : g.tables().processes) {
            // Slots that are not running and this process's own are passed over. `mark` runs with
            // the device lock held.
            if (s.state != static_cast<uint32_t>(shared::ProcessState::Running) ||
                s.pid == ::getpid())
                continue;
            mark(s);
            ++s.work;
            any = true;
        }
    }
    // Nobody is woken when no slot was marked.
    if (any)
        device->notify();
}

}  // namespace

void table_post_shell_change() {
    // A flag, not a count: several changes before the other process looks reach it as one.
    post_to_others([](shared::ProcessSlot& s) { s.shell_changed = 1; });
}

void table_post_damage(const RECT& screen) {
    // An empty rectangle must not get into the union below: {0,0,0,0} would stretch a waiting
    // {20,20,30,30} to {0,0,30,30}.
    if (screen.right <= screen.left || screen.bottom <= screen.top)
        return;
    post_to_others([&](shared::ProcessSlot& s) {
        shared::Rect r{screen.left, screen.top, screen.right, screen.bottom};
        // Damage not yet collected is merged into one bounding rectangle: {0,0,10,10} and
        // {20,20,30,30} become {0,0,30,30}. The other process may repaint too much, but loses
        // nothing.
        if (s.has_damage) {
            r = {std::min(r.left, s.damage.left), std::min(r.top, s.damage.top),
                 std::max(r.right, s.damage.right), std::max(r.bottom, s.damage.bottom)};
        }
        s.damage = r;
        s.has_damage = 1;
    });
}

// Three answers are possible: no value without a device, a default owner when no window is active,
// and otherwise the active window.
std::optional<TableOwner> table_active() {
    auto device = SharedDevice::current();
    if (!device)
        return std::nullopt;
    auto g = device->lock();
    const shared::Header& h = g->header;
    // An active window that is not in the table is no active window.
    if (h.active_pid == 0 || find_entry(g.tables(), h.active_pid, h.active_handle) < 0)
        return TableOwner{};
    return TableOwner{h.active_pid, h.active_handle};
}

void table_set_active(HWND top) {
    auto device = SharedDevice::current();
    if (!device)
        return;
    {
        auto g = device->lock();
        shared::Tables& t = g.tables();
        const int self = ::getpid();
        // Read before it is overwritten, as it names the process to tell. A change between two
        // windows of this process marks nobody.
        int previous = t.header.active_pid;
        t.header.active_pid = self;
        t.header.active_handle = handle_value(top);
        if (previous != 0 && previous != self) {
            for (shared::ProcessSlot& s : t.processes) {
                // Any slot in use counts here, not just running ones as in post_to_others.
                if (s.state != static_cast<uint32_t>(shared::ProcessState::Free) &&
                    s.pid == previous) {
                    s.deactivated = 1;
                    ++s.work;
                }
            }
        }
    }
    device->notify();
}

void table_set_capture(bool held) {
    auto device = SharedDevice::current();
    if (!device)
        return;
    auto g = device->lock();
    shared::Header& h = g->header;
    // Letting go clears only this process's own hold, so a late release cannot drop a capture that
    // another process has taken since.
    if (held)
        h.capture_pid = ::getpid();
    else if (h.capture_pid == ::getpid())
        h.capture_pid = 0;
}

void join_device() {
    auto device = SharedDevice::current();
    if (!device)
        return;
    // The handler and the slot are in place before watch is called, so there is something to run
    // when the first event arrives.
    SharedDevice::set_event_handler(handle_events, events_passed_on);
    {
        auto g = device->lock();
        g.own_slot();
    }
    device->watch();
}

}  // namespace tess::platform
