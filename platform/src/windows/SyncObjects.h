// Mutexes and events behind their handles. Every CreateMutexW gives a new
// handle; handles of one name in one process share one state. Across the
// processes of a device a named mutex is a pair of lock files in the device
// root: one that a process holds locked while a thread of it owns the mutex,
// one that every process holding a handle keeps share-locked, so that
// "already exists" can be told. The host frees both locks when a process
// ends, however it ends.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "../HandleTable.h"

namespace tess::platform {

struct MutexState {
    ~MutexState();
    std::u16string name;  // folded; empty for an unnamed mutex
    std::mutex mutex;
    std::condition_variable cv;
    std::thread::id owner;
    int count = 0;
    int lock_fd = -1;  // flock'd while a thread of this process owns the mutex
    int open_fd = -1;  // read-locked (fcntl) while this process has the mutex open
};

struct MutexHandle : HandleObject {
    static constexpr HandleKind kKind = HandleKind::Mutex;
    MutexHandle() : HandleObject(kKind) {}
    std::shared_ptr<MutexState> state;
};

struct EventState {
    std::mutex mutex;
    std::condition_variable cv;
    bool manual_reset = false;
    bool signalled = false;
};

struct EventHandle : HandleObject {
    static constexpr HandleKind kKind = HandleKind::Event;
    EventHandle() : HandleObject(kKind) {}
    std::shared_ptr<EventState> state;
};

}  // namespace tess::platform
