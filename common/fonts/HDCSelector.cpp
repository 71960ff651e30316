/*
 * Ties a memory context to a bitmap for the object's lifetime, keeping the displaced bitmap for
 * the destructor.
 */
#include "common/fonts/HDCSelector.h"

#include "common/log/Gluck.h"

namespace tess {

HDCSelector::HDCSelector(HDC reference, HBITMAP bitmap) {
    if (bitmap == nullptr) {
        return;
    }
    dc_ = CreateCompatibleDC(reference);
    previous_ = dc_ != nullptr ? SelectObject(dc_, bitmap) : nullptr;
    if (previous_ == nullptr) {
        gluck(u"Failed to select bitmap into context", u"HDCSelector::HDCSelector");
    }
}

HDCSelector::~HDCSelector() {
    if (dc_ != nullptr) {
        // A bitmap must leave its context before it can be deleted or selected elsewhere.
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
    }
}

}  // namespace tess
