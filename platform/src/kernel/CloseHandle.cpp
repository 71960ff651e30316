/*
 * Closes handles of different kinds through one table indexed by HandleKind. Files, mutexes and
 * events are closable from the start; register_closable_kind adds further kinds or replaces an
 * entry. CloseHandle finds the object, reads the entry for its kind, then calls the closer or
 * drops the handle from the HandleTable.
 */
#include <array>
#include <mutex>

#include "HandleClosers.h"
#include "HostErrors.h"
#include "win/base.h"

namespace tess::platform {

namespace {

struct Closable {
    // Allowed with a null closer means plain removal from the HandleTable.
    bool allowed = false;
    HandleCloser closer = nullptr;
};

// Sizes the array by Other, so that must remain the highest enumerator.
constexpr size_t kKinds = static_cast<size_t>(HandleKind::Other) + 1;

struct Closers {
    std::mutex mutex;
    std::array<Closable, kKinds> kinds;
    Closers() {
        for (HandleKind kind : {HandleKind::File, HandleKind::Mutex, HandleKind::Event}) {
            kinds[static_cast<size_t>(kind)].allowed = true;
        }
    }
};

Closers& closers() {
    static Closers* c = new Closers;  // registered from other modules' static initialisers
    return *c;
}

}  // namespace

void register_closable_kind(HandleKind kind, HandleCloser closer) {
    Closers& c = closers();
    std::lock_guard lock(c.mutex);
    c.kinds[static_cast<size_t>(kind)] = {true, closer};
}

}  // namespace tess::platform

using namespace tess::platform;

extern "C" BOOL CloseHandle(HANDLE hObject) {
    if (hObject == GetCurrentProcess()) {
        return TRUE;  // the pseudo handle of the own process needs no closing
    }
    auto object = HandleTable::instance().find_any(hObject);
    if (!object) {
        return fail_with(ERROR_INVALID_HANDLE, FALSE);
    }
    // The entry is copied out so that the closer runs without the mutex held; a closer that
    // registers a kind would otherwise deadlock.
    Closable closable;
    {
        Closers& c = closers();
        std::lock_guard lock(c.mutex);
        closable = c.kinds[static_cast<size_t>(object->kind())];
    }
    if (!closable.allowed) {
        return fail_with(ERROR_INVALID_HANDLE, FALSE);
    }
    if (closable.closer != nullptr) {
        return closable.closer(hObject);
    }
    return HandleTable::instance().remove(hObject, object->kind())
               ? TRUE
               : fail_with(ERROR_INVALID_HANDLE, FALSE);
}
