/*
 * Hands out menu-bar resource ids from two process-wide stacks and registers a bar for each id.
 * The stacks fill themselves on first use, and the `soft_keys` flag must be the same at take and
 * give_back, or an id ends up in the wrong stack. The resources need a running application and
 * have to be registered before a bar is built from an id.
 */
#include "skin/controls/menu/MenuIdPools.h"

#include <vector>

#include "MenuBarResources.h"
#include "common/log/Gluck.h"
#include "skin/application/Application.h"

namespace tess::skin {

namespace {

// The menu-bar resources' commands.
constexpr int kEmptyCommand = 40011;
constexpr int kEmptyMenuCommand = 40012;
constexpr int kLeftSoftKey = 40000;
constexpr int kRightSoftKey = 40001;
constexpr int kNewCommand = 40002;

struct Pools {
    std::vector<int> plain;
    std::vector<int> soft_keys;
    bool filled = false;
};

// The ascending fill leaves the highest id at the back, so the first take gives 121 or 1121 and
// the fifth 117 or 1117.
Pools& pools() {
    static Pools p;
    if (!p.filled) {
        p.filled = true;
        for (int i = 0; i < MenuIdPools::kPoolSize; ++i) {
            p.plain.push_back(MenuIdPools::kFirstPlain + i);
            p.soft_keys.push_back(MenuIdPools::kFirstSoftKeys + i);
        }
    }
    return p;
}

std::vector<int>& pool(bool soft_keys) {
    return soft_keys ? pools().soft_keys : pools().plain;
}

}  // namespace

int MenuIdPools::take(bool soft_keys) {
    std::vector<int>& p = pool(soft_keys);
    if (p.empty()) {
        gluck(u"Add more tolbar ids to the resource file! :)", u"ControlMenuMainImpl");
    }
    int id = p.back();
    p.pop_back();
    return id;
}

void MenuIdPools::give_back(bool soft_keys, int id) {
    pool(soft_keys).push_back(id);
}

// The fresh value has `filled` unset, which makes the next pools() call fill both lists again.
void MenuIdPools::reset() {
    pools() = Pools();
}

void MenuIdPools::register_resources() {
    using device::MenuBarButton;
    Application* app = Application::current();
    if (app == nullptr) {
        return;
    }
    HINSTANCE module = app->instance();
    for (int i = 0; i < kPoolSize; ++i) {
        device::MenuBarResources::add(
            module, kFirstPlain + i,
            {MenuBarButton{kEmptyCommand, u"Empty", {{kEmptyMenuCommand, u"Empty"}}}});
        device::MenuBarResources::add(
            module, kFirstSoftKeys + i,
            {MenuBarButton{kLeftSoftKey, u"", {}},
             MenuBarButton{kRightSoftKey, u"Menu", {{kNewCommand, u"New"}}}});
    }
}

}  // namespace tess::skin
