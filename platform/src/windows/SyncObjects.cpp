/*
 * Implements mutexes and events behind handles, and the waits on them. A create call finds or
 * makes a state, shared by name within the process, and adds a new handle to it; waits and
 * releases work on that state under its own lock. Taking a mutex has two steps: a thread claims
 * the owner field within the process, then, if the mutex is named, takes the file lock against
 * other processes. Event names are known only within this process.
 */
#include "SyncObjects.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>

#include "../CaseFold.h"
#include "Utf.h"
#include "Clock.h"
#include "Device.h"

using namespace tess::platform;

namespace {

namespace fs = std::filesystem;

// Weak pointers, so the maps keep no state alive; an expired entry stays until a create call with
// that name replaces it.
struct Names {
    std::mutex mutex;
    std::map<std::u16string, std::weak_ptr<MutexState>> mutexes;
    std::map<std::u16string, std::weak_ptr<EventState>> events;
};

Names& names() {
    static Names* n = new Names;
    return *n;
}

// A file name for an object name: its UTF-8 bytes in hex, so no name can
// reach outside the folder; long names go by a 64-bit FNV-1a hash.
std::string file_stem(const std::u16string& folded) {
    std::string utf8 = to_utf8(folded);
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : utf8) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    // Up to 80 bytes of UTF-8 fit: "ab" gives mutex-6162. The h that marks a hashed name is no hex
    // digit, so the two forms cannot collide.
    if (hex.size() <= 160) {
        return "mutex-" + hex;
    }
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : utf8) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    std::string out = "mutex-h";
    for (int shift = 60; shift >= 0; shift -= 4)
        out += digits[(hash >> shift) & 15];
    return out;
}

int open_lock_file(const fs::path& file) {
    return ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
}

// True when no other process has the mutex open. Leaves this process with
// a shared lock either way. fcntl changes a lock's type atomically.
bool first_to_open(int fd) {
    // The zero start and length cover the whole file. The write lock is refused while another
    // process holds its read lock, so getting it means being first. These locks belong to the
    // process and vanish when it closes any descriptor of the file, so a state keeps one
    // descriptor open for its whole life.
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    bool first = ::fcntl(fd, F_SETLK, &fl) == 0;
    fl.l_type = F_RDLCK;
    while (::fcntl(fd, F_SETLKW, &fl) != 0 && errno == EINTR) {
    }
    return first;
}

std::optional<std::chrono::steady_clock::time_point> real_deadline(DWORD ms) {
    if (ms == INFINITE)
        return std::nullopt;
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
}

// A finite wait ends when its time has passed on the device clock, or in
// real time (a virtual clock nobody moves would otherwise never end it).
struct Deadline {
    explicit Deadline(DWORD ms)
        : infinite(ms == INFINITE),
          device_end(tess::device::Clock::now_ms() + ms),
          real_end(real_deadline(ms)) {}
    bool passed() const {
        if (infinite)
            return false;
        // The signed difference survives the wrap of the 32-bit clock: 21 ms from 4294967280 ends
        // at 5; at 4294967294 the difference is -7, so time remains, and at 5 it is 0.
        return static_cast<int32_t>(tess::device::Clock::now_ms() - device_end) >= 0 ||
               std::chrono::steady_clock::now() >= *real_end;
    }
    bool infinite;
    uint32_t device_end;
    std::optional<std::chrono::steady_clock::time_point> real_end;
};

DWORD wait_mutex(MutexState& m, DWORD ms) {
    Deadline deadline(ms);
    auto self = std::this_thread::get_id();
    std::unique_lock lock(m.mutex);
    // The owner takes it again without waiting, but each such wait needs its own ReleaseMutex.
    if (m.owner == self) {
        ++m.count;
        return WAIT_OBJECT_0;
    }
    while (m.owner != std::thread::id{}) {
        if (deadline.infinite) {
            m.cv.wait(lock);
        } else {
            if (deadline.passed())
                return WAIT_TIMEOUT;
            // Wakes every millisecond to check both clocks, since cv tells of releases, not of the
            // device clock moving.
            m.cv.wait_for(lock, std::chrono::milliseconds(1));
        }
    }
    // flock belongs to the open file, not to a thread: a second thread locking lock_fd would
    // succeed at once. Claiming owner first keeps this process's threads apart.
    m.owner = self;  // claimed within the process; now the other processes
    if (m.lock_fd >= 0) {
        // Getting the file lock may take long; with the state unlocked, other threads see the
        // owner set and can still time out.
        lock.unlock();
        bool got = false;
        if (deadline.infinite) {
            while (!(got = ::flock(m.lock_fd, LOCK_EX) == 0) && errno == EINTR) {
            }
        } else {
            // flock has no timeout, so a finite wait polls. It tries before checking the deadline,
            // so a wait of 0 ms still takes a free mutex.
            for (;;) {
                if (::flock(m.lock_fd, LOCK_EX | LOCK_NB) == 0) {
                    got = true;
                    break;
                }
                if (deadline.passed())
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        lock.lock();
        if (!got) {
            // Gives the claim back, so that threads queued behind it can try for themselves.
            m.owner = {};
            m.cv.notify_all();
            return deadline.infinite ? WAIT_FAILED : WAIT_TIMEOUT;
        }
    }
    m.count = 1;
    return WAIT_OBJECT_0;
}

DWORD wait_event(EventState& e, DWORD ms) {
    Deadline deadline(ms);
    std::unique_lock lock(e.mutex);
    while (!e.signalled) {
        if (deadline.infinite) {
            e.cv.wait(lock);
        } else {
            if (deadline.passed())
                return WAIT_TIMEOUT;
            e.cv.wait_for(lock, std::chrono::milliseconds(1));
        }
    }
    // Cleared under the lock, so one signal lets one waiter through; others that woke find it
    // false and wait on.
    if (!e.manual_reset)
        e.signalled = false;
    return WAIT_OBJECT_0;
}

}  // namespace

namespace tess::platform {

MutexState::~MutexState() {
    // The last handle of this process is gone: whatever it held is freed.
    if (lock_fd >= 0)
        ::close(lock_fd);
    if (open_fd >= 0)
        ::close(open_fd);
}

}  // namespace tess::platform

extern "C" {

HANDLE WINAPI CreateMutexW(LPSECURITY_ATTRIBUTES, BOOL bInitialOwner, LPCWSTR lpName) {
    std::shared_ptr<MutexState> state;
    bool existed = false;
    if (lpName != nullptr && lpName[0] != 0) {
        std::u16string folded = fold_case(lpName);
        Names& n = names();
        // Held from lookup to insertion, so two threads creating one name cannot make two states.
        std::lock_guard lock(n.mutex);
        state = n.mutexes[folded].lock();
        if (state) {
            existed = true;
        } else {
            if (!tess::device::Device::ensure_booted()) {
                SetLastError(ERROR_PATH_NOT_FOUND);
                return nullptr;
            }
            fs::path folder = tess::device::Device::root() / ".system";
            std::error_code ec;
            fs::create_directories(folder, ec);
            std::string stem = file_stem(folded);
            state = std::make_shared<MutexState>();
            state->name = folded;
            state->lock_fd = open_lock_file(folder / (stem + ".lock"));
            state->open_fd = open_lock_file(folder / (stem + ".open"));
            // On return the state is dropped, and its destructor closes whichever file did open.
            if (state->lock_fd < 0 || state->open_fd < 0) {
                SetLastError(ERROR_ACCESS_DENIED);
                return nullptr;
            }
            existed = !first_to_open(state->open_fd);
            n.mutexes[folded] = state;
        }
    } else {
        state = std::make_shared<MutexState>();
    }
    auto handle = std::make_shared<MutexHandle>();
    handle->state = state;
    HANDLE h = HandleTable::instance().add(handle);
    if (h == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // For a mutex that already existed, bInitialOwner is ignored and the caller must wait for it.
    if (bInitialOwner && !existed) {
        wait_mutex(*state, INFINITE);
    }
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return h;
}

BOOL WINAPI ReleaseMutex(HANDLE hMutex) {
    auto handle = HandleTable::instance().get<MutexHandle>(hMutex);
    if (!handle) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    MutexState& m = *handle->state;
    std::lock_guard lock(m.mutex);
    if (m.owner != std::this_thread::get_id()) {
        SetLastError(ERROR_NOT_OWNER);
        return FALSE;
    }
    if (--m.count == 0) {
        // Unlocked while m.mutex is held, before another thread here can claim the mutex: a later
        // LOCK_UN on the shared descriptor would drop that thread's lock.
        if (m.lock_fd >= 0)
            ::flock(m.lock_fd, LOCK_UN);
        m.owner = {};
        m.cv.notify_all();
    }
    return TRUE;
}

HANDLE WINAPI CreateEventW(LPSECURITY_ATTRIBUTES, BOOL bManualReset, BOOL bInitialState,
                           LPCWSTR lpName) {
    std::shared_ptr<EventState> state;
    bool existed = false;
    Names& n = names();
    {
        std::lock_guard lock(n.mutex);
        std::u16string folded = lpName != nullptr ? fold_case(lpName) : u"";
        if (!folded.empty())
            state = n.events[folded].lock();
        // An existing event keeps its own reset mode and signal; both arguments are then ignored.
        existed = state != nullptr;
        if (!state) {
            state = std::make_shared<EventState>();
            state->manual_reset = bManualReset != FALSE;
            state->signalled = bInitialState != FALSE;
            if (!folded.empty())
                n.events[folded] = state;
        }
    }
    auto handle = std::make_shared<EventHandle>();
    handle->state = state;
    HANDLE h = HandleTable::instance().add(handle);
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return h;
}

BOOL WINAPI SetEvent(HANDLE hEvent) {
    auto handle = HandleTable::instance().get<EventHandle>(hEvent);
    if (!handle) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard lock(handle->state->mutex);
    handle->state->signalled = true;
    // All waiters wake and recheck: a manual-reset event passes them all, an auto-reset one just
    // the first to get the lock. Signals do not add up: two calls before a wait let one auto-reset
    // waiter through.
    handle->state->cv.notify_all();
    return TRUE;
}

BOOL WINAPI ResetEvent(HANDLE hEvent) {
    auto handle = HandleTable::instance().get<EventHandle>(hEvent);
    if (!handle) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard lock(handle->state->mutex);
    handle->state->signalled = false;
    return TRUE;
}

DWORD WINAPI WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
    HandleTable& table = HandleTable::instance();
    // The handle's kind picks the wait; one that is neither a mutex nor an event fails at once,
    // whatever the timeout.
    if (auto m = table.get<MutexHandle>(hHandle)) {
        return wait_mutex(*m->state, dwMilliseconds);
    }
    if (auto e = table.get<EventHandle>(hHandle)) {
        return wait_event(*e->state, dwMilliseconds);
    }
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
}

}  // extern "C"
