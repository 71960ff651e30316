// The framework's key codes for the platform's virtual keys.
#include "skin/forms/KeyCodes.h"

#include <gtest/gtest.h>

using namespace tess::skin;

// Letters and digits form consecutive runs, so the ends and one middle value stand for the rest:
// 'M' is twelve after 'A', hence 20 + 12 = 32. The characters '@', '[', '/' and ':' lie directly
// beside those runs and catch a range check that is off by one.
TEST(KeyCodes, VirtualKeysTranslate) {
    struct Case {
        UINT virtual_key;
        int code;
    };
    const Case cases[] = {
        {VK_SHIFT, 1},
        {VK_CONTROL, 2},
        {VK_MENU, 3},
        {VK_LEFT, 4},
        {VK_RIGHT, 5},
        {VK_UP, 6},
        {VK_DOWN, 7},
        {VK_ESCAPE, 8},
        {VK_RETURN, 9},
        {VK_SPACE, 10},
        {VK_BACK, 11},
        {VK_DELETE, 12},
        {VK_INSERT, 13},
        {VK_HOME, 14},
        {VK_END, 15},
        {VK_NEXT, 16},
        {VK_PRIOR, 17},
        {VK_TAB, 18},
        {VK_APPS, 19},
        {'A', 20},
        {'M', 32},
        {'Z', 45},
        {'0', 46},
        {'9', 55},
        {VK_F3, 58},
        {VK_F4, 59},
        // Keys the framework does not name.
        {VK_F1, 0},
        {VK_F2, 0},
        {VK_F5, 0},
        {VK_LSHIFT, 0},
        {'a', 0},
        {'@', 0},
        {'[', 0},
        {'/', 0},
        {':', 0},
        {0, 0},
        {VK_NUMPAD0, 0},
        {0xFFFF, 0},
    };
    for (const Case& c : cases) {
        // Names the key because every case fails on this same line; EXPECT_EQ lets the remaining
        // cases run.
        EXPECT_EQ(key_code(c.virtual_key), c.code) << "virtual key " << c.virtual_key;
    }
}
