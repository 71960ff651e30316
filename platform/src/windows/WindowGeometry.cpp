/*
 * Works out which parts of a window's client area can be seen on the screen, as rectangles that do
 * not overlap. It starts from the whole client rectangle and walks from the window up through its
 * parents, cutting away what lies in front at each level and clipping to each parent's client
 * area, and at last to the screen. The whole walk runs under the window lock, so the tree cannot
 * change between steps.
 */
#include "WindowGeometry.h"

#include "Device.h"
#include "WindowManager.h"
#include "WindowTable.h"

namespace tess::platform {

// The pieces never overlap. Cutting {2,2,4,4} out of {0,0,10,10} leaves {0,0,10,2}, {0,4,10,10},
// {0,2,2,4} and {4,2,10,4}.
void subtract_rect(std::vector<RECT>& rects, const RECT& cut) {
    if (rect_empty(cut)) {
        return;
    }
    std::vector<RECT> out;
    out.reserve(rects.size() + 4);
    for (const RECT& r : rects) {
        RECT i = rect_intersect(r, cut);
        if (rect_empty(i)) {
            out.push_back(r);
            continue;
        }
        // Up to four pieces: the bands above and below the cut, then the
        // parts left and right of it within its rows.
        if (r.top < i.top)
            out.push_back({r.left, r.top, r.right, i.top});
        if (i.bottom < r.bottom)
            out.push_back({r.left, i.bottom, r.right, r.bottom});
        if (r.left < i.left)
            out.push_back({r.left, i.top, i.left, i.bottom});
        if (i.right < r.right)
            out.push_back({i.right, i.top, r.right, i.bottom});
    }
    rects.swap(out);
}

namespace {

void clip_to(std::vector<RECT>& rects, const RECT& bounds) {
    std::vector<RECT> out;
    for (const RECT& r : rects) {
        RECT i = rect_intersect(r, bounds);
        if (!rect_empty(i))
            out.push_back(i);
    }
    rects.swap(out);
}

}  // namespace

std::optional<WindowGeometry> window_geometry(HWND hwnd) {
    WindowManager& wm = WindowManager::instance();
    auto lock = wm.lock();
    auto w = wm.local(hwnd);
    if (!w) {
        return std::nullopt;
    }
    WindowGeometry g;
    g.client_origin = wm.client_origin_on_screen(*w);
    // A hidden window, or one under a hidden parent, still gets its origin but an empty list.
    if (!wm.is_visible(*w)) {
        return g;
    }
    RECT client = rect_offset(WindowManager::client_rect(*w), g.client_origin.x, g.client_origin.y);
    g.visible_rects.push_back(client);
    // Without WS_CLIPCHILDREN the window draws over its children, so their areas stay in the list.
    if (w->style & WS_CLIPCHILDREN) {
        for (HWND c : w->children) {
            auto cw = wm.local(c);
            if (cw && (cw->style & WS_VISIBLE)) {
                subtract_rect(g.visible_rects, wm.window_rect_on_screen(*cw));
            }
        }
    }
    std::shared_ptr<Window> at = w;
    while (at) {
        if (at != w) {
            POINT o = wm.client_origin_on_screen(*at);
            clip_to(g.visible_rects, rect_offset(WindowManager::client_rect(*at), o.x, o.y));
        }
        // At the top, the windows in front are those of the whole device.
        std::optional<std::vector<RECT>> above;
        // The table also knows windows of other processes. It gives nothing without a device or an
        // entry for this window, and then the local siblings serve.
        if (at->parent == nullptr)
            above = table_rects_above(at->hwnd);
        if (above) {
            for (const RECT& r : *above)
                subtract_rect(g.visible_rects, r);
        } else {
            for (HWND s : wm.siblings(*at)) {
                // Siblings run front to back, so those after the window lie behind it and cover
                // nothing.
                if (s == at->hwnd)
                    break;
                auto sw = wm.local(s);
                if (sw && (sw->style & WS_VISIBLE)) {
                    subtract_rect(g.visible_rects, wm.window_rect_on_screen(*sw));
                }
            }
        }
        at = at->parent != nullptr ? wm.local(at->parent) : nullptr;
    }
    const device::DeviceSettings& screen = device::Device::settings();
    clip_to(g.visible_rects, {0, 0, screen.screen_width, screen.screen_height});
    return g;
}

}  // namespace tess::platform
