// What a grid's notifications carry: an item record for a cell, a header
// record for a column's header, and the end of an edit. Points are in
// form coordinates; flags are those of the stylus event (0 for a press
// the grid makes itself).
#pragma once

#include <windows.h>

namespace tess::skin {

struct GridItemRecord {
    int column;
    int row;
    POINT cell_offset;
    POINT point;
    int flags;
};

struct GridHeaderRecord {
    int column;
    POINT cell_offset;
    POINT point;
    int flags;
};

struct GridEditEnd {
    int row;
    int column;
    bool committed;
};

}  // namespace tess::skin
