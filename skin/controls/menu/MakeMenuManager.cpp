// The form window's menu manager for the kind of device.
#include "skin/controls/menu/MenuIdPools.h"
#include "skin/controls/menu/MenuManagerImplPocket.h"
#include "skin/controls/menu/MenuManagerImplSmartphone.h"
#include "skin/format/DeviceClass.h"

namespace tess::skin {

std::unique_ptr<MenuManager> make_menu_manager() {
    if (is_smartphone()) {
        return std::make_unique<MenuManagerImplSmartphone>();
    }
    MenuIdPools::register_resources();
    return std::make_unique<MenuManagerImplPocket>(is_softkey_platform());
}

}  // namespace tess::skin
