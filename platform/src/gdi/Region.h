// A region object: a set of disjoint rectangles (only rectangular regions
// are ever made, so one rectangle or none).
#pragma once

#include <vector>

#include "../HandleTable.h"
#include "Rects.h"
#include "win/gdi.h"

namespace tess::platform::gdi {

class Region : public HandleObject {
  public:
    static constexpr HandleKind kKind = HandleKind::Region;
    Region() : HandleObject(kKind) {}

    std::vector<RECT> rects;

    void set(const RECT& r) {
        rects.clear();
        if (!is_empty(r)) {
            rects.push_back(r);
        }
    }
    int complexity() const {
        return rects.empty() ? NULLREGION : rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
    }
};

}  // namespace tess::platform::gdi
