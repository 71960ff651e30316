#include "common/images/SourceContexts.h"

namespace tess {

namespace {

// The kept context of slot 0 (colour) or 1 (mask), made again when the old
// one has gone stale (a device booted anew invalidates every handle).
HDC select_into(int slot, HBITMAP bitmap, HGDIOBJ& previous) {
    static HDC contexts[2] = {nullptr, nullptr};
    if (!bitmap) {
        return nullptr;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!contexts[slot]) {
            contexts[slot] = CreateCompatibleDC(nullptr);
        }
        previous = contexts[slot] ? SelectObject(contexts[slot], bitmap) : nullptr;
        if (previous) {
            return contexts[slot];
        }
        if (contexts[slot] && GetObjectType(contexts[slot]) != 0) {
            return nullptr;  // the context is fine; the bitmap is not
        }
        contexts[slot] = nullptr;
    }
    return nullptr;
}

}  // namespace

SourceSelection::SourceSelection(HBITMAP colour, HBITMAP mask) {
    colour_ = select_into(0, colour, colour_previous_);
    mask_ = select_into(1, mask, mask_previous_);
}

SourceSelection::~SourceSelection() {
    if (colour_) {
        SelectObject(colour_, colour_previous_);
    }
    if (mask_) {
        SelectObject(mask_, mask_previous_);
    }
}

}  // namespace tess
