#include "DeviceProcesses.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>

#include "Clock.h"
#include "MonotonicTime.h"
#include "SharedDevice.h"

namespace tess::device {

namespace {

using namespace shared;

// How long the driver waits for a process that neither gets idle nor
// changes anything; after that the process is treated as gone.
constexpr int64_t kPatienceNs = 2'000'000'000;

bool in_use(const ProcessSlot& s) {
    return s.state != static_cast<uint32_t>(ProcessState::Free);
}

// Events left in the slot, or taken and not yet passed on, are work to do.
bool idle_at(const ProcessSlot& s, uint32_t now) {
    return s.idle_valid == 1 && s.idle_work == s.work && s.idle_clock == now && s.handling == 0 &&
           s.has_damage == 0 && s.deactivated == 0 && s.shell_changed == 0;
}

// Processes that did not get idle within the patience: left out until
// they get idle again by themselves.
struct Unresponsive {
    std::mutex mutex;
    std::set<int32_t> pids;
};

Unresponsive& unresponsive() {
    static Unresponsive* u = new Unresponsive;
    return *u;
}

ProcessSlot* slot_of(Tables& t, int32_t pid) {
    for (ProcessSlot& s : t.processes) {
        if (in_use(s) && s.pid == pid)
            return &s;
    }
    return nullptr;
}

}  // namespace

void DeviceProcesses::note_work() {
    auto device = SharedDevice::current();
    if (!device)
        return;
    auto g = device->lock();
    if (ProcessSlot* s = g.own_slot())
        ++s->work;
}

uint32_t DeviceProcesses::work_seen() {
    auto device = SharedDevice::current();
    if (!device)
        return 0;
    if (std::optional<uint32_t> work = device->own_work())
        return *work;
    auto g = device->lock();
    ProcessSlot* s = g.own_slot();
    return s != nullptr ? s->work : 0;
}

void DeviceProcesses::mark_idle(uint32_t seen_work, uint32_t seen_clock,
                                std::optional<uint32_t> next_due) {
    auto device = SharedDevice::current();
    if (!device)
        return;
    // What another process left here and the watcher has not yet handed
    // over (or is handing over) is work still to do.
    if (device->handing_over() || device->may_have_events())
        return;
    // Nor is it idle at a time its watcher has not looked at yet: the
    // entries of its own that the time's look puts right would still be
    // wrong when the driver goes on.
    if (!device->looked_at(seen_clock))
        return;
    bool changed = false;
    {
        auto g = device->lock();
        ProcessSlot* s = g.own_slot();
        if (s == nullptr || s->work != seen_work)
            return;  // work came in while the loop looked: not idle yet
        uint32_t has_timer = next_due ? 1 : 0;
        uint32_t due = next_due.value_or(0);
        changed = s->idle_valid != 1 || s->idle_work != seen_work || s->idle_clock != seen_clock ||
                  s->has_timer != has_timer || s->next_due != due;
        s->idle_valid = 1;
        s->idle_work = seen_work;
        s->idle_clock = seen_clock;
        s->has_timer = has_timer;
        s->next_due = due;
    }
    // Only a change is told: idle processes that tell each other they are
    // still idle would wake each other for ever.
    if (changed)
        device->notify();
}

void DeviceProcesses::settle(const std::function<int()>& run_own) {
    auto device = SharedDevice::current();
    if (!device) {
        while (run_own() > 0) {
        }
        return;
    }
    const int32_t self = ::getpid();
    int64_t progress_at = monotonic_ns();
    std::vector<int32_t> last_busy;
    for (;;) {
        uint32_t seen = device->sequence();
        if (device->may_have_events())
            device->take_events();
        if (run_own() > 0) {
            progress_at = monotonic_ns();
            continue;
        }
        // The watcher may be handing over what another process left here
        // (what it sends this thread is run above): settled is after it.
        if (device->handing_over() && monotonic_ns() - progress_at <= kPatienceNs) {
            std::this_thread::yield();
            continue;
        }
        std::vector<int32_t> busy;
        const uint32_t now = Clock::now_ms();
        // The driver's clock is the device's: a damaged copy is put right.
        if (device->shared_clock_ms() != now)
            Clock::set_ms(now);
        {
            auto g = device->lock();
            std::lock_guard lock(unresponsive().mutex);
            for (const ProcessSlot& s : g.tables().processes) {
                if (!in_use(s) || s.pid == self)
                    continue;
                if (idle_at(s, now)) {
                    unresponsive().pids.erase(s.pid);
                } else if (!unresponsive().pids.contains(s.pid)) {
                    busy.push_back(s.pid);
                }
            }
        }
        if (busy.empty())
            return;
        if (busy != last_busy) {
            last_busy = busy;
            progress_at = monotonic_ns();
        } else if (monotonic_ns() - progress_at > kPatienceNs) {
            std::lock_guard lock(unresponsive().mutex);
            unresponsive().pids.insert(busy.begin(), busy.end());
            return;
        }
        // Short waits: this thread's own queue is not part of the sequence.
        device->wait_for_change(seen, 1);
    }
}

std::optional<uint32_t> DeviceProcesses::others_next_due(uint32_t now) {
    auto device = SharedDevice::current();
    if (!device)
        return std::nullopt;
    std::optional<uint32_t> best;
    auto g = device->lock();
    for (const ProcessSlot& s : g.tables().processes) {
        if (!in_use(s) || s.pid == ::getpid() || s.idle_valid != 1 || !s.has_timer)
            continue;
        int32_t ahead = static_cast<int32_t>(s.next_due - now);
        if (ahead <= 0)
            continue;
        if (!best || ahead < static_cast<int32_t>(*best - now))
            best = s.next_due;
    }
    return best;
}

void DeviceProcesses::started(pid_t pid, const std::u16string& name) {
    auto device = SharedDevice::current();
    if (!device)
        return;
    {
        auto g = device->lock();
        Tables& t = g.tables();
        ProcessSlot* slot = slot_of(t, pid);
        for (ProcessSlot& s : t.processes) {
            if (slot == nullptr && !in_use(s))
                slot = &s;
        }
        if (slot != nullptr) {
            *slot = ProcessSlot{};
            slot->state = static_cast<uint32_t>(ProcessState::Starting);
            slot->pid = pid;
            SharedDevice::set_name(slot->program, name);
            slot->work = 1;
        }
        ProgramEntry* entry = nullptr;
        for (ProgramEntry& p : t.programs) {
            if (p.used == 0) {
                entry = &p;
                break;
            }
        }
        if (entry == nullptr) {
            // Full: the oldest goes, the order of the others stays.
            std::memmove(&t.programs[0], &t.programs[1], sizeof(ProgramEntry) * (kMaxPrograms - 1));
            entry = &t.programs[kMaxPrograms - 1];
        }
        *entry = ProgramEntry{};
        entry->used = 1;
        entry->pid = pid;
        entry->running = 1;
        SharedDevice::set_name(entry->name, name);
    }
    device->notify();
}

void DeviceProcesses::ended(pid_t pid, std::optional<int> exit_code) {
    auto device = SharedDevice::current();
    if (!device)
        return;
    {
        auto g = device->lock();
        Tables& t = g.tables();
        for (ProgramEntry& p : t.programs) {
            if (p.used == 1 && p.pid == pid) {
                p.running = 0;
                p.exited = exit_code ? 1 : 0;
                p.exit_code = exit_code.value_or(0);
            }
        }
    }
    device->notify();
}

void DeviceProcesses::collected(pid_t pid) {
    auto device = SharedDevice::current();
    if (!device)
        return;
    {
        auto g = device->lock();
        if (ProcessSlot* s = slot_of(g.tables(), pid))
            *s = ProcessSlot{};
    }
    device->notify();
}

std::vector<DeviceProcesses::Program> DeviceProcesses::programs() {
    std::vector<Program> out;
    auto device = SharedDevice::current();
    if (!device)
        return out;
    auto g = device->lock();
    for (const ProgramEntry& p : g.tables().programs) {
        if (p.used != 1)
            continue;
        Program program;
        program.name = SharedDevice::name_of(p.name);
        program.running = p.running == 1;
        if (p.exited == 1)
            program.exit_code = p.exit_code;
        out.push_back(std::move(program));
    }
    return out;
}

}  // namespace tess::device
