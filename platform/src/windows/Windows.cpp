// Creating and destroying windows, and the window tree: parent, owner,
// enumeration.
#include <unistd.h>

#include <algorithm>
#include <set>
#include <map>

#include "../CaseFold.h"
#include "Dispatch.h"
#include "RemoteWindows.h"
#include "SystemInfo.h"
#include "ThreadQueue.h"
#include "WindowClass.h"
#include "WindowManager.h"
#include "WindowTable.h"

using namespace tess::platform;

namespace {

WindowManager& wm() {
    return WindowManager::instance();
}

bool fail(DWORD error) {
    SetLastError(error);
    return false;
}

// Destroys `hwnd` and everything below it. The windows it owns go first,
// then WM_DESTROY reaches the window before its children, as on the device.
void destroy_tree(HWND hwnd);

// Lists the window before its descendants, so reading `out` forwards meets each parent before its
// children and reading it backwards meets the children first; destroy_tree relies on both
// directions. It walks the live `children` lists, so the caller holds the lock for the whole
// recursion.
void collect_subtree(HWND hwnd, std::vector<HWND>& out) {
    out.push_back(hwnd);
    auto w = wm().local(hwnd);
    if (!w)
        return;
    for (HWND c : w->children) {
        collect_subtree(c, out);
    }
}

// Works in phases: owned windows, marking and detaching under the lock, messages without it, then
// removal under it again. The lock is let go before DestroyWindow and send_to_window because
// window procedures run there and may call back into these functions.
void destroy_tree(HWND hwnd) {
    // The handles are copied out first, since destroying a window takes it out of the top-level
    // list this loop walks.
    std::vector<HWND> owned;
    {
        auto lock = wm().lock();
        for (HWND h : wm().top_levels()) {
            auto o = wm().local(h);
            if (o && o->owner == hwnd && !o->destroying)
                owned.push_back(h);
        }
    }
    for (HWND h : owned) {
        DestroyWindow(h);
    }
    std::vector<HWND> subtree;
    HWND lost_capture = nullptr;
    {
        auto lock = wm().lock();
        auto w = wm().local(hwnd);
        // The procedures of the owned windows have run by now and may already have destroyed this
        // one.
        if (!w)
            return;
        collect_subtree(hwnd, subtree);
        // Marking the whole subtree before the first message makes a DestroyWindow call from a
        // WM_DESTROY handler return TRUE at once, instead of starting a second teardown of the
        // same windows.
        for (HWND h : subtree) {
            if (auto d = wm().local(h))
                d->destroying = true;
        }
        // Visibility and screen rectangle are read while the window is still linked to its parent
        // and still in the z-order; after the removal below there would be nothing to work them
        // out from.
        if (wm().is_visible(*w)) {
            wm().expose(wm().window_rect_on_screen(*w), hwnd);
        }
        ThreadQueue& q = *w->queue;
        // The queue stops pointing into the subtree before any handler runs, so a WM_DESTROY
        // handler does not find a dying window as this queue's focus, active or capture window. A
        // queue has one capture, so at most one window is remembered for WM_CAPTURECHANGED.
        for (HWND h : subtree) {
            if (q.focus == h)
                q.focus = nullptr;
            if (q.active == h)
                q.active = nullptr;
            if (q.capture == h) {
                q.capture = nullptr;
                lost_capture = h;
            }
        }
    }
    if (lost_capture != nullptr) {
        table_set_capture(false);  // the device's pen is free again
        send_to_window(lost_capture, WM_CAPTURECHANGED, 0, 0);
    }
    for (HWND h : subtree) {
        send_to_window(h, WM_DESTROY, 0, 0);
    }
    auto lock = wm().lock();
    // Children go from the bottom of the tree up, so every parent is still
    // there while its children leave its list.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        // The handlers ran without the lock, so a handle is looked up again and skipped if it no
        // longer resolves. `d` shares ownership, which keeps the object valid to the end of the
        // turn even after its handle is removed.
        auto d = wm().local(*it);
        if (!d)
            continue;
        wm().remove_from_z_order(*d);
        d->queue->drop_window(*it);
        // Takes back the count that CreateWindowExW added to the class.
        if (d->window_class)
            --d->window_class->windows;
        HandleTable::instance().remove(*it, HandleKind::Window);
    }
}

// Every top-level window of the device, front to back across processes as
// the device's stack has them: this process's own and the stand-ins of the
// others'. Windows the stack does not hold (a full table) come last.
std::vector<HWND> device_top_levels() {
    // Only the copy of this process's list needs the lock; the merge below works on copies of the
    // two lists and the table.
    std::vector<HWND> local;
    {
        auto lock = wm().lock();
        local = wm().top_levels();
    }
    std::vector<HWND> remote = remote_top_levels();
    auto table = table_windows();
    if (!table) {
        local.insert(local.end(), remote.begin(), remote.end());
        return local;
    }
    // The table names a window by process and by the handle value that process uses, while callers
    // need the handle valid here. The pid is part of the key because two processes can use the
    // same handle value.
    std::map<std::pair<int, uint64_t>, HWND> by_entry;
    for (HWND h : remote) {
        if (auto w = wm().any(h); w && w->remote)
            by_entry[{w->remote->pid, w->remote->handle}] = h;
    }
    const int self = ::getpid();
    for (HWND h : local)
        by_entry[{self, reinterpret_cast<uintptr_t>(h)}] = h;
    std::vector<HWND> out;
    std::set<HWND> placed;
    for (const TableWindow& t : *table) {
        auto it = by_entry.find({t.pid, t.handle});
        if (it != by_entry.end() && placed.insert(it->second).second)
            out.push_back(it->second);
    }
    for (const std::vector<HWND>* rest : {&local, &remote}) {
        for (HWND h : *rest) {
            if (placed.insert(h).second)
                out.push_back(h);
        }
    }
    return out;
}

}  // namespace

extern "C" {

// Sets the window up under the lock, then sends WM_CREATE, WM_SIZE and WM_MOVE without it. Those
// handlers may destroy the window, so its existence is checked again before the handle is
// returned.
HWND WINAPI CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName,
                            DWORD dwStyle, int X, int Y, int nWidth, int nHeight, HWND hWndParent,
                            HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam) {
    auto cls = WindowClasses::instance().find(lpClassName);
    if (!cls) {
        fail(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    bool child = (dwStyle & WS_CHILD) != 0;
    auto w = std::make_shared<Window>();
    w->window_class = cls;
    w->class_name = cls->name;
    w->proc = cls->proc;
    w->style = dwStyle;
    w->ex_style = dwExStyle;
    w->instance = hInstance;
    // Ties the window to the calling thread; DestroyWindow refuses a call from a thread with
    // another queue.
    w->queue = ThreadQueue::current();
    if (lpWindowName != nullptr) {
        w->text = lpWindowName;
    }
    {
        auto lock = wm().lock();
        if (hWndParent != nullptr && !wm().local(hWndParent)) {
            fail(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        if (child && hWndParent == nullptr) {
            fail(ERROR_INVALID_PARAMETER);  // a child needs a parent
            return nullptr;
        }
        // For a child, hMenu carries the control's identifier by Win32 convention. For a top-level
        // window hWndParent names an owner instead, and the top-level window above it is stored,
        // so a control passed here never becomes the owner itself.
        if (child) {
            w->parent = hWndParent;
            w->menu = hMenu;
        } else if (hWndParent != nullptr) {
            w->owner = wm().top_level_of(hWndParent);
        }
        // CW_USEDEFAULT places a top-level window over the work area; a
        // child gets zero.
        RECT work = child ? RECT{} : work_area();
        // X alone decides for both coordinates and nWidth for both sizes, so a passed Y or nHeight
        // is overwritten. The replaced values also go into the CREATESTRUCTW below.
        if (X == CW_USEDEFAULT) {
            X = work.left;
            Y = work.top;
        }
        if (nWidth == CW_USEDEFAULT) {
            nWidth = work.right - work.left;
            nHeight = work.bottom - work.top;
        }
        // A negative size counts as zero: X = 10 with nWidth = -5 gives left and right both 10.
        w->rect = {X, Y, X + std::max(nWidth, 0), Y + std::max(nHeight, 0)};
        w->hwnd = static_cast<HWND>(HandleTable::instance().add(w));
        if (w->hwnd == nullptr) {
            fail(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        // Counted only once the handle exists, so the early returns above have no count to undo.
        ++cls->windows;
        // The process takes part in the device before its first window goes
        // into the device's stack, where a window of no process of the
        // device would be damage.
        if (!child) {
            join_device();
        }
        wm().place_in_z_order(*w, HWND_TOP);
        if (wm().is_visible(*w)) {
            wm().invalidate(*w, WindowManager::client_rect(*w), true);
        }
    }
    HWND hwnd = w->hwnd;
    if (!child) {
        publish_windows();  // other processes of the device may look for it
    }
    CREATESTRUCTW cs{};
    cs.lpCreateParams = lpParam;
    cs.hInstance = hInstance;
    cs.hMenu = hMenu;
    cs.hwndParent = hWndParent;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.x = X;
    cs.y = Y;
    cs.style = static_cast<LONG>(dwStyle);
    cs.lpszName = lpWindowName;
    // The registered name is passed rather than lpClassName, which Win32 callers may also fill
    // with a class atom instead of a string.
    cs.lpszClass = cls->name.c_str();
    cs.dwExStyle = dwExStyle;
    // By returning -1 the window procedure refuses the creation. The window is already in the tree
    // and the handle table by then, so it goes through the full DestroyWindow path.
    if (send_to_window(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    RECT client;
    if (!GetClientRect(hwnd, &client)) {
        return nullptr;  // destroyed while being created
    }
    send_to_window(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    send_to_window(hwnd, WM_MOVE, 0, MAKELPARAM(X, Y));
    if ((dwStyle & WS_VISIBLE) && !child) {
        // Shown at creation: activated as ShowWindow(SW_SHOW) would.
        ShowWindow(hwnd, SW_SHOW);
    }
    return IsWindow(hwnd) ? hwnd : nullptr;
}

// Checks under the lock, then releases it before destroy_tree, which sends messages.
BOOL WINAPI DestroyWindow(HWND hWnd) {
    {
        auto lock = wm().lock();
        auto w = wm().local(hWnd);
        if (!w)
            return fail(ERROR_INVALID_WINDOW_HANDLE);
        if (w->queue != ThreadQueue::current())
            return fail(ERROR_ACCESS_DENIED);
        if (w->destroying)
            return TRUE;  // already on its way out
    }
    destroy_tree(hWnd);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hWnd) {
    auto w = wm().any(hWnd);
    if (!w)
        return FALSE;
    if (w->remote)
        return remote_window_alive(*w->remote);
    return TRUE;
}

HWND WINAPI GetParent(HWND hWnd) {
    auto lock = wm().lock();
    auto w = wm().any(hWnd);
    if (!w) {
        fail(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (w->parent != nullptr)
        return w->parent;
    // A pop-up's parent, as the device reports it, is its owner.
    return (w->style & WS_POPUP) ? w->owner : nullptr;
}

// A null new parent turns the window into a top-level one. The result is the previous parent, so
// null is also what a successful call returns for a window that had none.
HWND WINAPI SetParent(HWND hWndChild, HWND hWndNewParent) {
    std::shared_ptr<Window> w;
    HWND old = nullptr;
    {
        auto lock = wm().lock();
        w = wm().local(hWndChild);
        if (!w || (hWndNewParent != nullptr && !wm().local(hWndNewParent))) {
            fail(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        if (hWndNewParent == hWndChild) {
            fail(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        // Hanging a window below its own descendant would close a loop in the tree, and walks such
        // as collect_subtree would not end.
        if (hWndNewParent != nullptr && wm().is_descendant(hWndChild, *wm().local(hWndNewParent))) {
            fail(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        old = w->parent;
        bool was_visible = wm().is_visible(*w);
        RECT before = wm().window_rect_on_screen(*w);
        // The window keeps its place on the screen.
        RECT screen = before;
        // The window leaves its old list while `parent` still names the old parent, and joins the
        // new list only after `parent` and `rect` are set.
        wm().remove_from_z_order(*w);
        w->parent = hWndNewParent;
        if (hWndNewParent != nullptr) {
            // A child's rectangle is relative to the parent's client area: a window at screen x =
            // 120 under a parent whose client area starts at 100 gets left = 20.
            POINT o = wm().client_origin_on_screen(*wm().local(hWndNewParent));
            w->rect = rect_offset(screen, -o.x, -o.y);
            w->owner = nullptr;
        } else {
            w->rect = screen;
        }
        wm().place_in_z_order(*w, HWND_TOP);
        if (was_visible)
            wm().expose(before, hWndChild);
        if (wm().is_visible(*w))
            wm().invalidate(*w, WindowManager::client_rect(*w), true);
    }
    return old;
}

HWND WINAPI GetWindow(HWND hWnd, UINT uCmd) {
    auto lock = wm().lock();
    auto w = wm().local(hWnd);
    if (!w) {
        fail(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // `list` refers to the live list, front to back, so the lock stays held until the result is
    // read. Next therefore means further back, and a window at either end, or not in the list,
    // yields null.
    const std::vector<HWND>& list = wm().siblings(*w);
    auto it = std::find(list.begin(), list.end(), hWnd);
    switch (uCmd) {
        case GW_HWNDFIRST:
            return list.empty() ? nullptr : list.front();
        case GW_HWNDLAST:
            return list.empty() ? nullptr : list.back();
        case GW_HWNDNEXT:
            return (it == list.end() || it + 1 == list.end()) ? nullptr : *(it + 1);
        case GW_HWNDPREV:
            return (it == list.end() || it == list.begin()) ? nullptr : *(it - 1);
        case GW_OWNER:
            return w->owner;
        case GW_CHILD:
            return w->children.empty() ? nullptr : w->children.front();
        default:
            fail(ERROR_INVALID_PARAMETER);
            return nullptr;
    }
}

BOOL WINAPI IsChild(HWND hWndParent, HWND hWnd) {
    auto lock = wm().lock();
    auto w = wm().local(hWnd);
    return w && hWndParent != nullptr && wm().is_descendant(hWndParent, *w);
}

// Walks a snapshot with no lock held here, so the callback may create or destroy windows; IsWindow
// leaves out those that have gone since. FALSE also results when the callback ends the walk
// itself.
BOOL WINAPI EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam) {
    if (lpEnumFunc == nullptr)
        return fail(ERROR_INVALID_PARAMETER);
    for (HWND h : device_top_levels()) {
        if (IsWindow(h) && !lpEnumFunc(h, lParam))
            return FALSE;
    }
    return TRUE;
}

// Takes the first match from the front. A null class or title matches every window; class names
// compare without regard to case, titles exactly. The lambda captures nothing, as a WNDENUMPROC
// requires, so the query travels through the LPARAM.
HWND WINAPI FindWindowW(LPCWSTR lpClassName, LPCWSTR lpWindowName) {
    struct Query {
        LPCWSTR cls;
        LPCWSTR text;
        HWND found = nullptr;
    } query{lpClassName, lpWindowName};
    EnumWindows(
        [](HWND h, LPARAM p) -> BOOL {
            auto* q = reinterpret_cast<Query*>(p);
            WCHAR buffer[256];
            if (q->cls != nullptr) {
                GetClassNameW(h, buffer, 256);
                if (fold_case(buffer) != fold_case(q->cls))
                    return TRUE;
            }
            if (q->text != nullptr) {
                GetWindowTextW(h, buffer, 256);
                if (std::u16string_view(buffer) != q->text)
                    return TRUE;
            }
            // Returning FALSE ends the walk, which makes EnumWindows report FALSE on success too;
            // the result is therefore read from `found`.
            q->found = h;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&query));
    return query.found;
}

// For a window of another process the process id is filled in but the returned thread id is 0. An
// unknown handle also returns 0 and leaves *lpdwProcessId untouched.
DWORD WINAPI GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId) {
    auto w = wm().any(hWnd);
    if (!w)
        return 0;
    if (lpdwProcessId != nullptr) {
        *lpdwProcessId = static_cast<DWORD>(w->remote ? w->remote->pid : ::getpid());
    }
    return w->remote ? 0 : w->queue->id();
}

}  // extern "C"
