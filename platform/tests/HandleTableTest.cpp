/*
 * Puts one object through the shared handle table and checks that its handle resolves only while
 * the object is in the table and only under its own kind.
 */
#include "HandleTable.h"

#include <gtest/gtest.h>

using tess::platform::HandleKind;
using tess::platform::HandleObject;
using tess::platform::HandleTable;

namespace {
struct Thing : HandleObject {
    static constexpr HandleKind kKind = HandleKind::Other;
    Thing() : HandleObject(kKind) {}
};
}  // namespace

TEST(HandleTable, StaleForeignAndForgedHandlesAreRejected) {
    HandleTable& table = HandleTable::instance();
    void* h = table.add(std::make_shared<Thing>());
    ASSERT_NE(h, nullptr);
    EXPECT_NE(table.get<Thing>(h), nullptr);
    EXPECT_EQ(table.find(h, HandleKind::Window), nullptr);
    ASSERT_NE(table.remove(h, HandleKind::Other), nullptr);
    EXPECT_EQ(table.get<Thing>(h), nullptr);
    // The slot is reused with a new generation: the old value stays dead.
    void* again = table.add(std::make_shared<Thing>());
    EXPECT_NE(again, h);
    EXPECT_EQ(table.get<Thing>(h), nullptr);
    // None of these values is a handle the test got from add, so the lookup without a kind has to
    // give null too.
    for (uintptr_t forged : {uintptr_t{0}, uintptr_t{1}, ~uintptr_t{0}, uintptr_t{0x12345678}}) {
        EXPECT_EQ(table.find_any(reinterpret_cast<void*>(forged)), nullptr) << forged;
    }
    // The table outlives the test, so the entry is taken out again.
    table.remove(again, HandleKind::Other);
}
