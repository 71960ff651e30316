/*
 * Builds a snapshot of the device's windows by joining two sources: the window table gives the
 * windows, whose order list() keeps, and the process slots give each owner's program name by pid.
 * Without a window table the list is empty.
 */
#include "DeviceWindows.h"

#include <map>

#include "../src/windows/WindowTable.h"
#include "SharedDevice.h"

namespace tess::device {

namespace {

// The program of every process that has a slot on the device.
std::map<int, std::u16string> program_names() {
    std::map<int, std::u16string> names;
    auto device = SharedDevice::current();
    if (!device)
        return names;
    auto g = device->lock();
    for (const shared::ProcessSlot& s : g.tables().processes) {
        if (s.state != static_cast<uint32_t>(shared::ProcessState::Free))
            names[s.pid] = SharedDevice::name_of(s.program);
    }
    return names;
}

}  // namespace

std::vector<DeviceWindow> DeviceWindows::list() {
    std::vector<DeviceWindow> out;
    auto table = platform::table_windows();
    if (!table)
        return out;
    auto active = platform::table_active();
    std::map<int, std::u16string> programs = program_names();
    for (const platform::TableWindow& t : *table) {
        DeviceWindow w;
        w.title = t.title;
        w.class_name = t.class_name;
        // A pid that no slot in use carries gets an empty name, since operator[] inserts one.
        w.program = programs[t.pid];
        w.rect = t.rect;
        w.visible = t.visible();
        // Process and handle must both match.
        w.active = active && active->pid == t.pid && active->handle == t.handle;
        out.push_back(std::move(w));
    }
    return out;
}

}  // namespace tess::device
