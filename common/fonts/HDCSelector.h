// Selects a bitmap into a temporary memory device context for one drawing
// pass and puts everything back afterwards. Constructed without a bitmap it
// makes nothing (and its context is null). A bitmap that cannot be selected
// is a fatal report: drawing cannot go on without its surface.
#pragma once

#include <windows.h>

namespace tess {

class HDCSelector {
  public:
    HDCSelector(HDC reference, HBITMAP bitmap);
    ~HDCSelector();
    HDCSelector(const HDCSelector&) = delete;
    HDCSelector& operator=(const HDCSelector&) = delete;

    HDC dc() const { return dc_; }

  private:
    HDC dc_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

}  // namespace tess
