// A device context with a stack of clip rectangles, for one drawing pass.
// Each pushed rectangle is cut to the one below it, so nested controls can
// never draw outside their container; the first rectangle, from
// construction, is never popped. Destruction leaves the context with its
// last clip.
#pragma once

#include <windows.h>

#include <vector>

namespace tess {

class ClipCanvas {
  public:
    ClipCanvas(HDC dc, POINT origin, SIZE size);

    // Pushes (origin, origin + size) cut to the current clip; a rectangle
    // outside it becomes the empty rectangle at its clipped top-left.
    void pushClip(POINT origin, SIZE size);
    // Removes the top rectangle, never the one from construction.
    void popClip();

    HDC dc() const { return dc_; }
    const RECT& clip() const { return stack_.back(); }

  private:
    void apply() const;

    HDC dc_;
    std::vector<RECT> stack_;
};

}  // namespace tess
