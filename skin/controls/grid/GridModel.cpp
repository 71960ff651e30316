/*
 * Lets a model without cell texts leave cell_text out.
 */
#include "skin/controls/grid/GridModel.h"

namespace tess::skin {

std::u16string GridModel::cell_text(int, int) const {
    return std::u16string();
}

}  // namespace tess::skin
