/*
 * Copies the entries of a local menu window into the menu slots of the device's shared table, and
 * gathers other processes' slots back into one list per window. A slot belongs to a pair of
 * process id and window handle, and its order field carries the entry's position in the menu.
 * Rectangles are stored in client coordinates and moved to the screen only on reading, by the
 * rectangle of the window they match. Both directions hold the device's lock for their whole pass.
 */
#include "SharedMenus.h"

#include <unistd.h>

#include <algorithm>

#include "SharedDevice.h"
#include "windows/TableValues.h"

namespace tess::platform {

namespace {

using device::MenuEntryView;
using device::SharedDevice;
namespace shared = device::shared;

uint32_t flags_of(const MenuEntryView& v) {
    return (v.enabled ? shared::kMenuEnabled : 0) | (v.checked ? shared::kMenuChecked : 0) |
           (v.separator ? shared::kMenuSeparator : 0);
}

}  // namespace

void share_menu(HWND window, shared::MenuKind kind, const std::vector<MenuEntryView>& entries) {
    auto device = SharedDevice::current();
    if (!device)
        return;
    const int32_t self = ::getpid();
    const uint64_t handle = handle_value(window);
    auto g = device->lock();
    size_t next = 0;
    // One pass both withdraws and writes: a slot that is ours or free is cleared, then takes the
    // next entry while there is one. Two entries replacing three leave the surplus slot cleared.
    for (shared::MenuEntry& m : g.tables().menus) {
        bool ours = m.kind != static_cast<uint32_t>(shared::MenuKind::Free) && m.pid == self &&
                    m.window == handle;
        if (!ours && m.kind != static_cast<uint32_t>(shared::MenuKind::Free))
            continue;
        m = shared::MenuEntry{};
        if (next >= entries.size())
            continue;
        const MenuEntryView& v = entries[next];
        m.kind = static_cast<uint32_t>(kind);
        m.pid = self;
        m.window = handle;
        m.order = static_cast<uint32_t>(next);
        m.flags = flags_of(v);
        m.rect = to_table(v.rect);
        SharedDevice::set_name(m.text, v.text);
        ++next;
    }
}

std::vector<std::vector<MenuEntryView>> others_menus(shared::MenuKind kind) {
    std::vector<std::vector<MenuEntryView>> out;
    auto device = SharedDevice::current();
    if (!device)
        return out;
    const int32_t self = ::getpid();
    auto g = device->lock();
    const shared::Tables& t = g.tables();
    for (uint32_t w = 0; w < t.header.window_count; ++w) {
        const shared::WindowEntry& window = t.windows[w];
        if (window.pid == self || (window.style & WS_VISIBLE) == 0)
            continue;
        // These point into the table itself, so they hold only while `g` keeps the lock.
        std::vector<const shared::MenuEntry*> found;
        for (const shared::MenuEntry& m : t.menus) {
            if (m.kind == static_cast<uint32_t>(kind) && m.pid == window.pid &&
                m.window == window.handle)
                found.push_back(&m);
        }
        if (found.empty())
            continue;
        std::sort(found.begin(), found.end(),
                  [](const shared::MenuEntry* a, const shared::MenuEntry* b) {
                      return a->order < b->order;
                  });
        std::vector<MenuEntryView>& views = out.emplace_back();
        for (const shared::MenuEntry* m : found) {
            const shared::Rect& r = m->rect;
            const shared::Rect& at = window.rect;
            // An entry with left 10 in a window whose left is 100 comes out at 110.
            views.push_back(MenuEntryView{
                SharedDevice::name_of(m->text),
                RECT{r.left + at.left, r.top + at.top, r.right + at.left, r.bottom + at.top},
                (m->flags & shared::kMenuEnabled) != 0, (m->flags & shared::kMenuChecked) != 0,
                (m->flags & shared::kMenuSeparator) != 0});
        }
    }
    return out;
}

}  // namespace tess::platform
