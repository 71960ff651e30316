// Posting, sending, retrieving and dispatching messages. Retrieval follows
// the device's order: messages sent by other threads are run first, then the
// oldest matching posted message, then input (keys and pen), then the quit
// request, then WM_PAINT for a window with an invalid region, then WM_TIMER
// for a due timer. WM_PAINT and WM_TIMER are never queued: they are made when the queue is read, so
// a window is painted once however often it was invalidated, and missed timer periods fold into one
// message.
//
// On the virtual clock a thread of the process that drives it, when it would
// wait for the next timer of the device, moves the clock to that timer
// instead, so a message loop runs timed behaviour at once and exactly. A
// thread of another process on that clock tells the device it is idle and
// waits for the driver to move the time.
#include <algorithm>
#include <mutex>
#include <vector>

#include <atomic>

#include "Clock.h"
#include "Device.h"
#include "DeviceProcesses.h"
#include "Dispatch.h"
#include "KeyState.h"
#include "RemoteWindows.h"
#include "ThreadQueue.h"
#include "WindowManager.h"
#include "WindowTable.h"

using namespace tess::platform;
using tess::device::Clock;
using tess::device::DeviceProcesses;

namespace {

WindowManager& wm() {
    return WindowManager::instance();
}

struct Tokens {
    std::mutex mutex;
    std::vector<WNDPROC> procs;
};

Tokens& tokens() {
    static Tokens* t = new Tokens;
    return *t;
}

// Tokens sign-extend to values no user-space code address can take.
constexpr uint32_t kTokenBase = 0xFFFF0000u;

void run_sent(const std::shared_ptr<SentMessage>& s) {
    LRESULT result = send_to_window(s->hwnd, s->message, s->wparam, s->lparam);
    ThreadQueue::complete(s, result);
}

void run_all_sent(ThreadQueue& q) {
    while (auto s = q.take_sent()) {
        run_sent(s);
    }
}

struct Filter {
    bool any_window = true;
    bool thread_only = false;
    std::vector<HWND> windows;  // the filter window and its descendants
    UINT min = 0;
    UINT max = 0;

    bool in_range(UINT message) const {
        return (min == 0 && max == 0) || (message >= min && message <= max);
    }
    bool window_ok(HWND hwnd) const {
        if (thread_only)
            return hwnd == nullptr;
        if (any_window)
            return true;
        return std::find(windows.begin(), windows.end(), hwnd) != windows.end();
    }
    bool operator()(const MSG& m) const { return in_range(m.message) && window_ok(m.hwnd); }
};

void add_subtree(HWND hwnd, std::vector<HWND>& out) {
    out.push_back(hwnd);
    if (auto w = wm().local(hwnd)) {
        for (HWND c : w->children)
            add_subtree(c, out);
    }
}

// False when the filter names a window that does not exist.
bool make_filter(HWND hwnd, UINT min, UINT max, Filter& f) {
    f.min = min;
    f.max = max;
    if (hwnd == reinterpret_cast<HWND>(-1)) {
        f.thread_only = true;
        return true;
    }
    if (hwnd == nullptr) {
        return true;
    }
    auto lock = wm().lock();
    if (!wm().local(hwnd)) {
        return false;
    }
    f.any_window = false;
    add_subtree(hwnd, f.windows);
    return true;
}

// A window waiting to be painted, parents before their children, since a
// parent may paint over its children.
HWND find_paint(ThreadQueue& q, const Filter& f) {
    auto lock = wm().lock();
    std::erase_if(q.needs_paint, [](HWND h) {
        auto w = wm().local(h);
        return !w || !w->has_update;
    });
    auto waiting = [&](HWND h) {
        auto w = wm().local(h);
        return w && w->queue.get() == &q && w->has_update && wm().is_visible(*w);
    };
    for (HWND h : q.needs_paint) {
        auto w = wm().local(h);
        if (!f.window_ok(h) || !wm().is_visible(*w)) {
            continue;
        }
        bool parent_first = false;
        for (HWND p = w->parent; p != nullptr && !parent_first;) {
            parent_first = waiting(p) && f.window_ok(p);
            auto pw = wm().local(p);
            p = pw ? pw->parent : nullptr;
        }
        if (!parent_first) {
            return h;
        }
    }
    return nullptr;
}

// The earlier of two due times on the wrapping tick count.
std::optional<uint32_t> earlier(std::optional<uint32_t> a, std::optional<uint32_t> b) {
    if (!a)
        return b;
    if (!b)
        return a;
    return static_cast<int32_t>(*b - *a) < 0 ? b : a;
}

// A process that follows the device's clock takes part in the device from
// its first wait: its slot says when it is idle, its watcher wakes it when
// time moves.
void join_once() {
    static std::atomic<uint64_t> joined{0};
    uint64_t boot = tess::device::Device::boot_count();
    if (joined.exchange(boot) != boot)
        join_device();
}

// The heart of GetMessageW and PeekMessageW.
bool retrieve(MSG& out, const Filter& f, bool remove, bool wait) {
    auto q = ThreadQueue::current();
    for (;;) {
        const bool follower = wait && Clock::is_virtual() && !Clock::drives();
        if (follower)
            join_once();
        uint32_t seen_work = follower ? DeviceProcesses::work_seen() : 0;
        uint64_t seen = q->generation();
        run_all_sent(*q);
        if (auto m = q->take_posted(f, remove)) {
            out = *m;
            return true;
        }
        if (auto m = q->take_input(f, remove)) {
            if (remove) {
                key_message_taken(*m);
            }
            out = *m;
            return true;
        }
        if (auto code = q->take_quit(remove)) {
            out = MSG{};
            out.message = WM_QUIT;
            out.wParam = static_cast<WPARAM>(*code);
            out.time = tess::device::Clock::now_ms();
            return true;
        }
        if (f.in_range(WM_PAINT)) {
            if (HWND h = find_paint(*q, f)) {
                out = MSG{};
                out.hwnd = h;
                out.message = WM_PAINT;
                out.time = tess::device::Clock::now_ms();
                return true;
            }
        }
        uint32_t now = tess::device::Clock::now_ms();
        std::optional<uint32_t> due;
        if (f.in_range(WM_TIMER)) {
            if (auto m = q->take_timer(f, remove, now)) {
                out = *m;
                return true;
            }
            due = q->next_timer_due(f);
        }
        if (!wait) {
            return false;
        }
        if (follower) {
            DeviceProcesses::mark_idle(seen_work, now, due);
            q->wait(seen, 50);
            continue;
        }
        if (Clock::drives()) {
            std::optional<uint32_t> next = earlier(due, DeviceProcesses::others_next_due(now));
            if (next) {
                if (static_cast<int32_t>(*next - now) > 0) {
                    Clock::set_ms(*next);
                }
                // The other processes run what fell due; this thread serves
                // what they send it meanwhile.
                DeviceProcesses::settle([&q] {
                    run_all_sent(*q);
                    return 0;
                });
                continue;
            }
            // Nothing due anywhere yet: another process may still set a
            // timer, so look again soon.
            q->wait(seen, 10);
            continue;
        }
        std::optional<uint32_t> timeout;
        if (due) {
            timeout = static_cast<uint32_t>(std::max<int32_t>(static_cast<int32_t>(*due - now), 0));
        }
        q->wait(seen, timeout);
    }
}

MSG make_msg(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    MSG m{};
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wparam;
    m.lParam = lparam;
    m.time = tess::device::Clock::now_ms();
    return m;
}

// The character a key makes, or 0 for keys that make none.
WCHAR character_of(UINT vk) {
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
    if (vk >= 'A' && vk <= 'Z') {
        return static_cast<WCHAR>((shift != caps) ? vk : vk - 'A' + 'a');
    }
    if (vk >= '0' && vk <= '9' && !shift) {
        return static_cast<WCHAR>(vk);
    }
    switch (vk) {
        case VK_SPACE:
            return u' ';
        case VK_RETURN:
            return u'\r';
        case VK_BACK:
            return 8;
        case VK_TAB:
            return u'\t';
        case VK_ESCAPE:
            return 27;
        default:
            return 0;
    }
}

}  // namespace

namespace tess::platform {

LRESULT send_to_window(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    WNDPROC proc;
    std::shared_ptr<ThreadQueue> target;
    {
        auto lock = wm().lock();
        auto w = wm().local(hwnd);
        if (!w) {
            return 0;
        }
        proc = w->proc;
        target = w->queue;
    }
    auto self = ThreadQueue::current();
    if (target == self) {
        return call_procedure(proc, hwnd, msg, wparam, lparam);
    }
    auto sent = std::make_shared<SentMessage>();
    sent->hwnd = hwnd;
    sent->message = msg;
    sent->wparam = wparam;
    sent->lparam = lparam;
    sent->sender = self;
    target->send(sent);
    for (;;) {
        uint64_t seen = self->generation();
        run_all_sent(*self);
        if (self->is_done(*sent)) {
            return sent->result;
        }
        self->wait(seen, std::nullopt);
    }
}

LRESULT call_procedure(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    proc = procedure_from(reinterpret_cast<LONG_PTR>(proc));
    return proc != nullptr ? proc(hwnd, msg, wparam, lparam) : 0;
}

LONG procedure_token(WNDPROC proc) {
    if (proc == nullptr) {
        return 0;
    }
    Tokens& t = tokens();
    std::lock_guard lock(t.mutex);
    auto it = std::find(t.procs.begin(), t.procs.end(), proc);
    size_t index = static_cast<size_t>(it - t.procs.begin());
    if (it == t.procs.end()) {
        t.procs.push_back(proc);
    }
    return static_cast<LONG>(kTokenBase | static_cast<uint32_t>(index));
}

WNDPROC procedure_from(LONG_PTR value) {
    auto bits = static_cast<uint64_t>(value);
    if ((bits >> 16) != (~uint64_t{0} >> 16)) {
        return reinterpret_cast<WNDPROC>(value);
    }
    Tokens& t = tokens();
    std::lock_guard lock(t.mutex);
    size_t index = bits & 0xffff;
    return index < t.procs.size() ? t.procs[index] : nullptr;
}

}  // namespace tess::platform

extern "C" {

BOOL WINAPI PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    if (hWnd == nullptr) {
        return ThreadQueue::current()->post(make_msg(nullptr, Msg, wParam, lParam));
    }
    std::vector<std::pair<HWND, std::shared_ptr<ThreadQueue>>> targets;
    std::optional<RemoteWindow> remote;
    {
        auto lock = wm().lock();
        if (hWnd == HWND_BROADCAST) {
            for (HWND h : wm().top_levels()) {
                if (auto w = wm().local(h))
                    targets.emplace_back(h, w->queue);
            }
        } else {
            auto w = wm().any(hWnd);
            if (!w) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return FALSE;
            }
            if (w->remote) {
                remote = w->remote;
            } else {
                targets.emplace_back(hWnd, w->queue);
            }
        }
    }
    if (remote) {
        return remote_post(*remote, Msg, wParam, lParam) ? TRUE : FALSE;
    }
    bool ok = true;
    for (auto& [h, q] : targets) {
        ok = q->post(make_msg(h, Msg, wParam, lParam)) && ok;
    }
    return ok ? TRUE : FALSE;
}

LRESULT WINAPI SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    if (hWnd == HWND_BROADCAST) {
        std::vector<HWND> list;
        {
            auto lock = wm().lock();
            list = wm().top_levels();
        }
        for (HWND h : list)
            send_to_window(h, Msg, wParam, lParam);
        // The other processes' windows hear it too when it can go there;
        // posted, so that a process that does not answer holds nobody up.
        if (remote_deliverable(Msg, lParam)) {
            for (HWND h : remote_top_levels()) {
                if (auto w = wm().any(h); w && w->remote)
                    remote_post(*w->remote, Msg, wParam, lParam);
            }
        }
        return 0;
    }
    auto w = wm().any(hWnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (w->remote) {
        return remote_send(*w->remote, Msg, wParam, lParam);
    }
    return send_to_window(hWnd, Msg, wParam, lParam);
}

BOOL WINAPI GetMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
    Filter f;
    if (lpMsg == nullptr || !make_filter(hWnd, wMsgFilterMin, wMsgFilterMax, f)) {
        SetLastError(lpMsg == nullptr ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return -1;
    }
    retrieve(*lpMsg, f, true, true);
    return lpMsg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL WINAPI PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax,
                         UINT wRemoveMsg) {
    Filter f;
    if (lpMsg == nullptr || !make_filter(hWnd, wMsgFilterMin, wMsgFilterMax, f)) {
        return FALSE;
    }
    return retrieve(*lpMsg, f, (wRemoveMsg & PM_REMOVE) != 0, false) ? TRUE : FALSE;
}

BOOL WINAPI TranslateMessage(const MSG* lpMsg) {
    if (lpMsg == nullptr || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN)) {
        return FALSE;
    }
    WCHAR c = character_of(static_cast<UINT>(lpMsg->wParam));
    if (c == 0) {
        return FALSE;
    }
    UINT char_msg = lpMsg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    PostMessageW(lpMsg->hwnd, char_msg, c, lpMsg->lParam);
    return TRUE;
}

LRESULT WINAPI DispatchMessageW(const MSG* lpMsg) {
    if (lpMsg == nullptr) {
        return 0;
    }
    auto q = ThreadQueue::current();
    {
        auto lock = wm().lock();
        q->last_time = lpMsg->time;
        q->last_pos = lpMsg->pt;
    }
    if (lpMsg->message == WM_TIMER && lpMsg->lParam != 0) {
        reinterpret_cast<TIMERPROC>(lpMsg->lParam)(lpMsg->hwnd, WM_TIMER, lpMsg->wParam,
                                                   lpMsg->time);
        return 0;
    }
    if (lpMsg->hwnd == nullptr) {
        return 0;
    }
    {
        auto lock = wm().lock();
        auto w = wm().local(lpMsg->hwnd);
        // A message for a window that is gone, or one of another thread, is
        // dropped.
        if (!w || w->queue != q) {
            return 0;
        }
    }
    return send_to_window(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

void WINAPI PostQuitMessage(int nExitCode) {
    ThreadQueue::current()->post_quit(nExitCode);
}

DWORD WINAPI GetMessagePos(void) {
    auto q = ThreadQueue::current();
    auto lock = wm().lock();
    return static_cast<DWORD>(MAKELONG(q->last_pos.x, q->last_pos.y));
}

LONG WINAPI GetMessageTime(void) {
    auto q = ThreadQueue::current();
    auto lock = wm().lock();
    return static_cast<LONG>(q->last_time);
}

LRESULT WINAPI CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam,
                               LPARAM lParam) {
    return call_procedure(lpPrevWndFunc, hWnd, Msg, wParam, lParam);
}

UINT_PTR WINAPI SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
    std::shared_ptr<ThreadQueue> q;
    if (hWnd == nullptr) {
        q = ThreadQueue::current();
    } else {
        auto lock = wm().lock();
        auto w = wm().local(hWnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        q = w->queue;
    }
    return q->set_timer(hWnd, nIDEvent, uElapse, lpTimerFunc);
}

BOOL WINAPI KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
    std::shared_ptr<ThreadQueue> q;
    if (hWnd == nullptr) {
        q = ThreadQueue::current();
    } else {
        auto lock = wm().lock();
        auto w = wm().local(hWnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        q = w->queue;
    }
    return q->kill_timer(hWnd, uIDEvent) ? TRUE : FALSE;
}

}  // extern "C"
