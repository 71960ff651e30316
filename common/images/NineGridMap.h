// Where every pixel of a nine-grid drawing comes from, as two tables: the
// source column of each destination column and the source row of each
// destination row. The nine parts of a picture (Part of drawNineGrid) copy,
// stretch or tile along one axis independently of the other, so most
// drawings are such a product, and a surface can be filled from the image's
// own pixels without nine block transfers per image.
//
// A drawing is not a product when it fills a one-pixel edge or centre of an
// image of scale 2 or more from a single pixel, when a part with room to
// fill has an empty source, or when a part reads outside the image (the
// transfers leave such pixels alone): for those there is no map, and the
// drawing goes through the transfers.
#pragma once

#include <vector>

#include "common/images/Picture.h"

namespace tess {

// Entries after the last of each table that the filling may write.
inline constexpr int kMapRoom = 3;

struct NineGridMap {
    std::vector<int> columns;  // one per destination column, in image pixels, then kMapRoom
    std::vector<int> rows;     // one per destination row, then kMapRoom
};

// Fills `map` for `picture` drawn into width × height at scale `scale`,
// reading an image of image_width × image_height pixels; false when the
// drawing is not a product of its axes (see above). The tables keep their
// memory between calls, so a map made again for another size allocates
// nothing once it has been as large.
bool nine_grid_map(const Picture& picture, int scale, int width, int height, int image_width,
                   int image_height, NineGridMap& map);

}  // namespace tess
