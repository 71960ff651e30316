/*
 * Keeps a context's effective clip in step with its surface, and maintains the link from a bitmap
 * back to its context. Attaching a bitmap recomputes the clip itself; code that edits the user
 * clip or origin must call update_clip afterwards.
 */
#include "DeviceContext.h"

#include "Font.h"
#include "Rects.h"

namespace tess::platform::gdi {

DeviceContext::~DeviceContext() {
    if (bitmap && bitmap->selected_into == this) {
        bitmap->selected_into = nullptr;
    }
}

void DeviceContext::update_clip() {
    if (!surface) {
        clip.clear();
        return;
    }
    std::vector<RECT> bounds{RECT{0, 0, surface->width(), surface->height()}};
    clip = intersect(system_clip, bounds);
    if (user_clip) {
        std::vector<RECT> user;
        user.reserve(user_clip->size());
        for (const RECT& r : *user_clip) {
            // The origin is applied here, so a moved origin takes effect only at the next
            // recomputation.
            user.push_back(offset(r, origin.x, origin.y));
        }
        clip = intersect(clip, user);
    }
}

void DeviceContext::attach_bitmap(HBITMAP handle, std::shared_ptr<Bitmap> b) {
    if (bitmap && bitmap->selected_into == this) {
        bitmap->selected_into = nullptr;
    }
    bitmap_handle = handle;
    bitmap = std::move(b);
    surface = bitmap->surface;
    // Stock bitmaps record no owner.
    if (!bitmap->stock) {
        bitmap->selected_into = this;
    }
    system_clip = {RECT{0, 0, surface->width(), surface->height()}};
    update_clip();
}

std::shared_ptr<DeviceContext> find_dc(HDC hdc) {
    return HandleTable::instance().get<DeviceContext>(hdc);
}

}  // namespace tess::platform::gdi
