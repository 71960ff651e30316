// The screen's device context for the length of a scope, the reference for
// compatible bitmaps and for the decompressor. Where the screen's own
// context cannot be had, a memory context compatible with the screen
// stands in: it makes the same bitmaps.
#pragma once

#include <windows.h>

namespace tess {

class ScreenDC {
  public:
    ScreenDC() : dc_(GetDC(nullptr)) {
        if (!dc_) {
            dc_ = CreateCompatibleDC(nullptr);
            memory_ = dc_ != nullptr;
        }
    }
    ~ScreenDC() {
        if (memory_) {
            DeleteDC(dc_);
        } else if (dc_) {
            ReleaseDC(nullptr, dc_);
        }
    }
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;

    HDC get() const { return dc_; }

  private:
    HDC dc_;
    bool memory_ = false;
};

}  // namespace tess
