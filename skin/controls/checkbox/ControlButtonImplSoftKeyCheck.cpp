/*
 * Builds a soft-key menu entry through the base class and adds the check mark.
 */
#include "skin/controls/checkbox/ControlButtonImplSoftKeyCheck.h"

#include "skin/controls/checkbox/ControlCheckBox.h"
#include "skin/controls/menu/MenuItem.h"

namespace tess::skin {

ControlButtonImplSoftKeyCheck::ControlButtonImplSoftKeyCheck(ControlCheckBox& check_box)
    : ControlButtonImplSoftKey(check_box, u""), check_box_(check_box) {}

void ControlButtonImplSoftKeyCheck::make_item(MenuItem& item, bool single) const {
    ControlButtonImplSoftKey::make_item(item, single);
    // Read on each call, so an entry built earlier keeps its old mark.
    item.checked = check_box_.is_checked();
}

}  // namespace tess::skin
