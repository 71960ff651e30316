/*
 * Each axis yields a factor of at most 1; the smaller scales both sides, and the truncated size is
 * aligned on each axis separately.
 */
#include "skin/controls/picture/PictureFit.h"

#include <algorithm>

namespace tess::skin {

namespace {

double shrink(long box, long picture) {
    return picture > box ? static_cast<double>(box) / static_cast<double>(picture) : 1.0;
}

int place(int room, int drawn, int align) {
    switch (align) {
        case 1:
            return (room - drawn) / 2;
        case 2:
            return room - drawn;
        default:
            return 0;
    }
}

}  // namespace

PictureFit fit_picture(SIZE box, SIZE picture, int h_align, int v_align) {
    if (picture.cx <= 0 || picture.cy <= 0 || box.cx <= 0 || box.cy <= 0) {
        return PictureFit{{0, 0}, {0, 0}};
    }
    // A 25 x 100 picture in a 50 x 50 box gets the factors 1 and 0.5, so it is drawn 12 x 50.
    double s = std::min(shrink(box.cx, picture.cx), shrink(box.cy, picture.cy));
    SIZE drawn{static_cast<LONG>(picture.cx * s), static_cast<LONG>(picture.cy * s)};
    return PictureFit{{place(box.cx, drawn.cx, h_align), place(box.cy, drawn.cy, v_align)}, drawn};
}

}  // namespace tess::skin
