// Where a picture goes inside a box: shrunk by one factor until it fits
// both ways (never enlarged), then placed by the alignment codes
// (horizontal 0 left, 1 centre, 2 right; vertical 0 top, 1 centre,
// 2 bottom).
#pragma once

#include <windows.h>

namespace tess::skin {

struct PictureFit {
    POINT offset;  // from the box's top-left
    SIZE size;
};

// For an empty box or picture the size is (0, 0).
PictureFit fit_picture(SIZE box, SIZE picture, int h_align, int v_align);

}  // namespace tess::skin
