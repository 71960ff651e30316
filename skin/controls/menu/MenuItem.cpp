/*
 * Spreads an owner down a whole menu tree and puts captions together, such as "Copy", a tab and
 * "Ctrl+C".
 */
#include "skin/controls/menu/MenuItem.h"

namespace tess::skin {

void MenuItem::assign_owners(Control* control) {
    for (MenuItem& child : children) {
        if (child.owner == nullptr) {
            child.owner = control;
        }
        // Items below an owned child still get `control`, not that child's owner.
        child.assign_owners(control);
    }
}

std::u16string MenuItem::caption() const {
    return shortcut.empty() ? text : text + u"\t" + shortcut;
}

}  // namespace tess::skin
