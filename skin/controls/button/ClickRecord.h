// What a click tells the container: the flags of the stylus release (0 for
// keyboard and menu clicks) and the point, in form coordinates.
#pragma once

namespace tess::skin {

struct ClickRecord {
    int flags = 0;
    int x = 0;
    int y = 0;
};

}  // namespace tess::skin
