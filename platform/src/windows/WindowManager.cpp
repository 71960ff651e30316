/*
 * Keeps this process's window tree: the stacking order of siblings, the conversion between window,
 * client and screen coordinates, and the area each window still has to paint. Child rectangles are
 * relative to the parent's client area, so screen positions are found by walking up the parents.
 * When a window uncovers something, expose passes the screen area to the windows of this process
 * and posts it to the others; invalidate then clips it to each client area, queues the window for
 * painting and wakes its thread. Changes to top-level windows are mirrored into the device's table
 * along the way.
 */
#include "WindowManager.h"

#include <algorithm>

#include "ThreadQueue.h"
#include "WindowTable.h"

namespace tess::platform {

bool rect_empty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

RECT rect_intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    // Rectangles that miss or only touch each other give an all-zero result, not one with swapped
    // edges.
    return rect_empty(r) ? RECT{} : r;
}

RECT rect_union(const RECT& a, const RECT& b) {
    // An empty side is ignored, or a zero rectangle would stretch the result to the screen's
    // origin.
    if (rect_empty(a))
        return b;
    if (rect_empty(b))
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

RECT rect_offset(const RECT& r, LONG dx, LONG dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

namespace {

// The frame a style draws around the client area: a one-pixel border, and
// a caption bar over it when the style asks for one.
RECT frame_insets(DWORD style) {
    RECT insets{};
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the whole mask must match. With just
    // one of the two bits set the window gets the plain border.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        insets = {1, 1 + GetSystemMetrics(SM_CYCAPTION), 1, 1};
    } else if ((style & (WS_BORDER | WS_DLGFRAME)) != 0) {
        insets = {1, 1, 1, 1};
    }
    return insets;
}

bool topmost_band(const Window& w) {
    return w.parent == nullptr && (w.ex_style & WS_EX_TOPMOST);
}

}  // namespace

WindowManager& WindowManager::instance() {
    static WindowManager* manager = new WindowManager;  // windows outlive static destructors
    return *manager;
}

std::shared_ptr<Window> WindowManager::local(HWND hwnd) const {
    auto w = HandleTable::instance().get<Window>(hwnd);
    return w && !w->remote ? w : nullptr;
}

std::shared_ptr<Window> WindowManager::any(HWND hwnd) const {
    return HandleTable::instance().get<Window>(hwnd);
}

// The reference points into the parent's own list, so it is good only while the parent lives and
// the lock is held.
std::vector<HWND>& WindowManager::siblings(const Window& w) {
    if (w.parent != nullptr) {
        if (auto p = local(w.parent)) {
            return p->children;
        }
    }
    return top_levels_;
}

void WindowManager::remove_from_z_order(const Window& w) {
    std::vector<HWND>& list = siblings(w);
    std::erase(list, w.hwnd);
    if (w.parent == nullptr)
        table_remove(w.hwnd);
}

void WindowManager::publish(const Window& w) {
    if (w.parent == nullptr && !w.remote)
        table_update(w);
}

void WindowManager::place_in_z_order(Window& w, HWND after) {
    std::vector<HWND>& list = siblings(w);
    // Taken out first, so that the band limits and the position of `after` are counted without the
    // window itself.
    std::erase(list, w.hwnd);
    // The band of the window: topmost top-level windows stay in front of
    // all others whatever the caller asks.
    size_t band_start = 0;
    size_t band_end = list.size();
    if (w.parent == nullptr) {
        size_t first_plain = 0;
        while (first_plain < list.size()) {
            auto o = local(list[first_plain]);
            if (!o || !topmost_band(*o))
                break;
            ++first_plain;
        }
        if (topmost_band(w)) {
            band_end = first_plain;
        } else {
            band_start = first_plain;
        }
    }
    // With two topmost and two plain windows listed, a plain window put behind the first topmost
    // one gets position 1. Its band is 2 to 4, so the clamp makes it 2, the front of the plain
    // ones. An `after` that is not in the list leaves the window at the front of its band.
    size_t at = band_start;
    if (after == HWND_BOTTOM) {
        at = band_end;
    } else if (after != HWND_TOP && after != HWND_TOPMOST && after != HWND_NOTOPMOST) {
        auto it = std::find(list.begin(), list.end(), after);
        if (it != list.end()) {
            at = static_cast<size_t>(it - list.begin()) + 1;
        }
    }
    at = std::clamp(at, band_start, band_end);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), w.hwnd);
    if (w.parent == nullptr)
        table_place(w, after);
}

void WindowManager::raise(Window& w) {
    place_in_z_order(w, HWND_TOP);
    if (w.parent != nullptr) {
        return;
    }
    // Owned windows stay in front of their owner; keep their order.
    std::vector<HWND> owned;
    // Gathered into a separate list first, because raising a window reorders top_levels_ and would
    // upset this loop.
    for (HWND h : top_levels_) {
        auto o = local(h);
        if (o && o->owner == w.hwnd) {
            owned.push_back(h);
        }
    }
    // Each raise puts its window at the front, so going from back to front restores the old order.
    // The recursion carries along windows owned by the owned ones.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        if (auto o = local(*it)) {
            raise(*o);
        }
    }
}

RECT WindowManager::window_rect_on_screen(const Window& w) {
    if (w.parent == nullptr) {
        return w.rect;
    }
    auto p = local(w.parent);
    if (!p) {
        return w.rect;
    }
    // A parent at (100,50) with a one-pixel border has its client origin at (101,51), so a child
    // at (10,10) lands at (111,61). The two functions call each other until a top-level window is
    // reached.
    POINT origin = client_origin_on_screen(*p);
    return rect_offset(w.rect, origin.x, origin.y);
}

POINT WindowManager::client_origin_on_screen(const Window& w) {
    RECT screen = window_rect_on_screen(w);
    RECT insets = frame_insets(w.style);
    return {screen.left + insets.left, screen.top + insets.top};
}

RECT WindowManager::client_rect(const Window& w) {
    RECT insets = frame_insets(w.style);
    LONG width = (w.rect.right - w.rect.left) - insets.left - insets.right;
    LONG height = (w.rect.bottom - w.rect.top) - insets.top - insets.bottom;
    // A window smaller than its frame gets an empty client area, never a negative size.
    return {0, 0, std::max<LONG>(width, 0), std::max<LONG>(height, 0)};
}

bool WindowManager::is_visible(const Window& w) {
    const Window* at = &w;
    // Keeps the parent alive while the raw pointer `at` looks at it. A parent that is no longer
    // found counts as hidden.
    std::shared_ptr<Window> hold;
    while (at != nullptr) {
        if (!(at->style & WS_VISIBLE)) {
            return false;
        }
        if (at->parent == nullptr) {
            return true;
        }
        hold = local(at->parent);
        at = hold.get();
    }
    return false;
}

// A window is not its own descendant: the search starts at its parent.
bool WindowManager::is_descendant(HWND ancestor, const Window& w) {
    HWND p = w.parent;
    while (p != nullptr) {
        if (p == ancestor) {
            return true;
        }
        auto pw = local(p);
        p = pw ? pw->parent : nullptr;
    }
    return false;
}

HWND WindowManager::top_level_of(HWND hwnd) {
    auto w = local(hwnd);
    while (w && w->parent != nullptr) {
        auto p = local(w->parent);
        // When a parent is gone the last live window on the way up is the answer; null comes back
        // only if `hwnd` itself is not local.
        if (!p)
            break;
        w = p;
    }
    return w ? w->hwnd : nullptr;
}

void WindowManager::invalidate(Window& w, const RECT& client, bool erase) {
    RECT r = rect_intersect(client, client_rect(w));
    if (rect_empty(r)) {
        return;
    }
    // The update area is one bounding rectangle, so it may also cover parts nobody invalidated. A
    // request to erase sticks until the area is fully validated.
    w.update = w.has_update ? rect_union(w.update, r) : r;
    w.has_update = true;
    w.update_erase = w.update_erase || erase;
    if (w.queue) {
        std::vector<HWND>& pending = w.queue->needs_paint;
        // A window is queued once however often it is invalidated, but its thread is woken each
        // time.
        if (std::find(pending.begin(), pending.end(), w.hwnd) == pending.end()) {
            pending.push_back(w.hwnd);
        }
        w.queue->wake();
    }
    // A parent that does not clip its children paints over them, so they
    // are painted again (after it: see the paint order in Messages.cpp).
    if (!(w.style & WS_CLIPCHILDREN)) {
        POINT origin = client_origin_on_screen(w);
        for (HWND c : w.children) {
            auto cw = local(c);
            if (!cw || !(cw->style & WS_VISIBLE)) {
                continue;
            }
            POINT child_origin = client_origin_on_screen(*cw);
            // Goes from the parent's client coordinates to the child's: origins (101,51) and
            // (111,61) shift the area by (-10,-10). The call clips it to the child, so children
            // outside the area drop out.
            invalidate(*cw, rect_offset(r, origin.x - child_origin.x, origin.y - child_origin.y),
                       erase);
        }
    }
}

void WindowManager::validate(Window& w, const RECT* client) {
    if (!w.has_update) {
        return;
    }
    if (client != nullptr) {
        // The invalid part is kept as one rectangle: it shrinks only when
        // the validated rectangle covers it along a whole side.
        RECT& u = w.update;
        RECT v = *client;
        // From an update area {0,0,10,10}, validating {0,0,10,4} leaves {0,4,10,10}, while
        // validating {0,0,5,5} covers no whole side and changes nothing.
        if (v.left <= u.left && v.right >= u.right) {
            if (v.top <= u.top && v.bottom > u.top)
                u.top = std::min(v.bottom, u.bottom);
            if (v.bottom >= u.bottom && v.top < u.bottom)
                u.bottom = std::max(v.top, u.top);
        }
        if (v.top <= u.top && v.bottom >= u.bottom) {
            if (v.left <= u.left && v.right > u.left)
                u.left = std::min(v.right, u.right);
            if (v.right >= u.right && v.left < u.right)
                u.right = std::max(v.left, u.left);
        }
        if (!rect_empty(u)) {
            return;
        }
    }
    // Reached when everything was validated or nothing is left. The window leaves the paint queue
    // too, so the flag and the queue agree.
    w.has_update = false;
    w.update_erase = false;
    w.update = {};
    if (w.queue) {
        std::erase(w.queue->needs_paint, w.hwnd);
    }
}

void WindowManager::expose(const RECT& screen, HWND except) {
    if (auto w = local(except); w && w->parent == nullptr) {
        // A window being destroyed loses its entry; a hidden or moved one keeps it, with its new
        // state.
        if (w->destroying)
            table_remove(except);
        else
            table_update(*w);
    }
    expose_local(screen, except);
    table_post_damage(screen);
}

void WindowManager::expose_local(const RECT& screen, HWND except) {
    for (HWND h : all_local()) {
        auto w = local(h);
        if (!w || w->destroying || h == except || is_descendant(except, *w) || !is_visible(*w)) {
            continue;
        }
        POINT origin = client_origin_on_screen(*w);
        // The negated origin turns screen into client coordinates. Windows that do not lie under
        // the area get an empty intersection and are left alone.
        invalidate(*w, rect_offset(screen, -origin.x, -origin.y), true);
    }
}

std::vector<HWND> WindowManager::all_local() {
    std::vector<HWND> out;
    for (void* h : HandleTable::instance().handles_of(HandleKind::Window)) {
        auto w = local(static_cast<HWND>(h));
        if (w) {
            out.push_back(w->hwnd);
        }
    }
    return out;
}

}  // namespace tess::platform
