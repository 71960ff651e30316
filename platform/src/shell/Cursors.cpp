// The system cursors: one checked handle per IDC_ value, made on first use
// and kept for the life of the process.
#include <windows.h>

#include <map>
#include <mutex>

#include "HandleTable.h"

namespace {

using tess::platform::HandleKind;
using tess::platform::HandleObject;
using tess::platform::HandleTable;

struct SystemCursor : HandleObject {
    static constexpr HandleKind kKind = HandleKind::Icon;
    explicit SystemCursor(WORD cursor_id) : HandleObject(kKind), id(cursor_id) {}
    WORD id;
};

// The mutex guards both the map and the current cursor, which all threads of the process share.
struct Cursors {
    std::mutex mutex;
    std::map<WORD, HCURSOR> loaded;
    HCURSOR current = nullptr;
};

// Never deleted, so it stays usable while other statics are destroyed at exit.
Cursors& cursors() {
    static Cursors* c = new Cursors;
    return *c;
}

bool is_system_cursor(WORD id) {
    return (id >= 32512 && id <= 32516) || (id >= 32642 && id <= 32646) ||
           (id >= 32648 && id <= 32651);
}

}  // namespace

extern "C" {

// The range test comes before the cast to WORD; otherwise 0x17F00 would be cut to 0x7F00 (32512)
// and pass as a system cursor.
HCURSOR LoadCursorW(HINSTANCE hInstance, LPCWSTR lpCursorName) {
    ULONG_PTR value = reinterpret_cast<ULONG_PTR>(lpCursorName);
    if (hInstance != nullptr || value > 0xffff || !is_system_cursor(static_cast<WORD>(value))) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    WORD id = static_cast<WORD>(value);
    Cursors& c = cursors();
    std::lock_guard lock(c.mutex);
    auto it = c.loaded.find(id);
    if (it == c.loaded.end()) {
        // Made with the lock still held, so two threads asking for the same id get one handle.
        void* handle = HandleTable::instance().add(std::make_shared<SystemCursor>(id));
        it = c.loaded.emplace(id, static_cast<HCURSOR>(handle)).first;
    }
    return it->second;
}

// The handle is stored as given, null included; the first call returns null because no cursor was
// set before.
HCURSOR SetCursor(HCURSOR hCursor) {
    Cursors& c = cursors();
    std::lock_guard lock(c.mutex);
    HCURSOR previous = c.current;
    c.current = hCursor;
    return previous;
}

HCURSOR GetCursor(void) {
    Cursors& c = cursors();
    std::lock_guard lock(c.mutex);
    return c.current;
}

}  // extern "C"
