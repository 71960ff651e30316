// The arithmetic of nine-grid drawing, apart from any device context: how
// borders shrink to fit a small destination, and which source pixel a
// destination pixel shows (for hit tests).
#pragma once

namespace tess {

// Shrinks a pair of opposite borders (near: left or top) whose sum exceeds
// `extent`: the larger half of the excess comes off the far border. Neither
// ends negative and, when they had to shrink, they add up to `extent`.
void fit_borders(int& near_border, int& far_border, int extent);

// The source coordinate shown at destination coordinate p of one axis, or
// -1 when p is outside [d0, d1). a, b, c, d are the axis's coordinates of
// P1, P2, P3, P4; the centre b..c is stretched or repeated.
int map_axis(int p, int d0, int d1, int a, int b, int c, int d, bool stretch);

}  // namespace tess
