/*
 * Drives CloseHandle with one handle of kind Other, before and after close_thing is registered as
 * the closer for that kind. The closer counts its calls and removes the handle from the shared
 * table, so the count shows whether CloseHandle reached it or turned the handle away first.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "HandleTable.h"
#include "kernel/HandleClosers.h"

using tess::platform::HandleKind;
using tess::platform::HandleObject;
using tess::platform::HandleTable;

namespace {

struct Thing : HandleObject {
    static constexpr HandleKind kKind = HandleKind::Other;
    Thing() : HandleObject(kKind) {}
};

int closed = 0;

BOOL close_thing(HANDLE handle) {
    ++closed;
    return HandleTable::instance().remove(handle, HandleKind::Other) ? TRUE : FALSE;
}

}  // namespace

TEST(CloseHandle, ClosesOnlyTheKindsRegisteredForIt) {
    HANDLE thing = HandleTable::instance().add(std::make_shared<Thing>());
    EXPECT_FALSE(CloseHandle(thing)) << "not closable until its area says so";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // Must come after the first CloseHandle, which expects a kind without a closer.
    tess::platform::register_closable_kind(HandleKind::Other, close_thing);
    EXPECT_TRUE(CloseHandle(thing));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(CloseHandle(thing));
    EXPECT_EQ(closed, 1) << "a stale handle never reaches the closer";
}
