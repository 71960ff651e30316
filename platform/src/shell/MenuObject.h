// A popup menu behind its handle: the items as AppendMenuW gave them.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "HandleTable.h"

namespace tess::platform {

struct MenuItemData {
    UINT flags = 0;
    UINT_PTR id = 0;  // the command, or the sub-menu for MF_POPUP
    std::u16string text;
};

struct MenuObject : HandleObject {
    static constexpr HandleKind kKind = HandleKind::Menu;
    MenuObject() : HandleObject(kKind) {}
    std::vector<MenuItemData> items;
};

inline std::shared_ptr<MenuObject> find_menu(HMENU menu) {
    return HandleTable::instance().get<MenuObject>(menu);
}

}  // namespace tess::platform
