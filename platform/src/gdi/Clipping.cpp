// Rectangular regions and the clip a program selects into a context. The
// context keeps a copy of a selected region, in logical coordinates; its
// effective clip is that cut by the system clip (see DeviceContext).
#include "DeviceContext.h"
#include "Rects.h"
#include "Region.h"

using namespace tess::platform;
using namespace tess::platform::gdi;

extern "C" {

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    auto region = std::make_shared<Region>();
    region->set(normalised(left, top, right, bottom));
    return static_cast<HRGN>(HandleTable::instance().add(region));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    if (rect == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
    auto r = HandleTable::instance().get<Region>(region);
    if (!r) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The region object changes in place, but a context that selected it earlier holds its own
    // rectangles, so its clip stays as it was until the region is selected again.
    r->set(normalised(left, top, right, bottom));
    return TRUE;
}

int GetRgnBox(HRGN region, LPRECT rect) {
    auto r = HandleTable::instance().get<Region>(region);
    if (!r || rect == nullptr) {
        return ERROR;
    }
    *rect = bounds(r->rects);
    return r->complexity();
}

int SelectClipRgn(HDC hdc, HRGN region) {
    auto dc = find_dc(hdc);
    if (!dc) {
        return ERROR;
    }
    if (region == nullptr) {
        dc->user_clip.reset();
    } else {
        auto r = HandleTable::instance().get<Region>(region);
        // Failing here leaves the previous user clip and effective clip untouched.
        if (!r) {
            return ERROR;
        }
        dc->user_clip = r->rects;
    }
    dc->update_clip();
    // The result describes the effective clip, not the region passed in: a one-rectangle region
    // wholly outside the surface gives NULLREGION.
    return dc->clip.empty() ? NULLREGION : dc->clip.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    auto dc = find_dc(hdc);
    if (!dc) {
        return ERROR;
    }
    RECT r = normalised(left, top, right, bottom);
    std::vector<RECT> wanted;
    // An empty rectangle leaves the list empty, which as a user clip hides everything; an unset
    // user clip, by contrast, adds no limit.
    if (!is_empty(r)) {
        wanted.push_back(r);
    }
    // Repeated calls can only narrow the clip: columns 0 to 10 followed by 5 to 20 leave 5 to 10.
    if (dc->user_clip) {
        dc->user_clip = intersect(*dc->user_clip, wanted);
    } else {
        dc->user_clip = wanted;
    }
    dc->update_clip();
    return dc->clip.empty() ? NULLREGION : dc->clip.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int GetClipBox(HDC hdc, LPRECT rect) {
    auto dc = find_dc(hdc);
    if (!dc || rect == nullptr) {
        return ERROR;
    }
    *rect = offset(bounds(dc->clip), -dc->origin.x, -dc->origin.y);
    // Done after the shift to logical coordinates, which at origin (10, 20) would turn an all-zero
    // box into (-10, -20, -10, -20).
    if (dc->clip.empty()) {
        *rect = RECT{0, 0, 0, 0};
    }
    return dc->clip.empty() ? NULLREGION : dc->clip.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // extern "C"
