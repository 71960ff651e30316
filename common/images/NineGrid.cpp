#include "common/images/NineGrid.h"

#include <cstdint>

namespace tess {

void fit_borders(int& near_border, int& far_border, int extent) {
    if (near_border + far_border <= extent) {
        return;
    }
    int excess = near_border + far_border - extent;
    far_border -= (excess + 1) / 2;
    near_border -= excess / 2;
    // A border too thin to give up its half passes the rest to the other
    // one; the pair still spans exactly the extent.
    if (near_border < 0) {
        far_border += near_border;
        near_border = 0;
    }
    if (far_border < 0) {
        near_border += far_border;
        far_border = 0;
    }
    if (near_border < 0) {
        near_border = 0;  // only when the extent itself is negative
    }
}

int map_axis(int p, int d0, int d1, int a, int b, int c, int d, bool stretch) {
    if (p < d0 || p >= d1) {
        return -1;
    }
    int off = p - d0;
    int l = b - a;
    if (off <= l) {
        return a + off;
    }
    int m = (d1 - d0) - (d - c);  // where the far border starts
    if (off < m) {
        if (stretch) {
            return b + static_cast<int>(int64_t{off - l} * (c - b) / (m - l));
        }
        return c == b ? b : b + (off - l) % (c - b);
    }
    return c + (off - m);
}

}  // namespace tess
