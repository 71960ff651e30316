/*
 * Turns platform virtual keys into the framework's codes, letters and digits by offset and the
 * rest by a scan of a small table, and answers from the thread's key state whether a modifier is
 * held.
 */
#include "skin/forms/KeyCodes.h"

namespace tess::skin {

namespace {

struct KeyName {
    UINT virtual_key;
    int code;
};

constexpr KeyName kNamedKeys[] = {
    {VK_SHIFT, key::kShift},   {VK_CONTROL, key::kControl}, {VK_MENU, key::kAlt},
    {VK_LEFT, key::kLeft},     {VK_RIGHT, key::kRight},     {VK_UP, key::kUp},
    {VK_DOWN, key::kDown},     {VK_ESCAPE, key::kEscape},   {VK_RETURN, key::kReturn},
    {VK_SPACE, key::kSpace},   {VK_BACK, key::kBack},       {VK_DELETE, key::kDelete},
    {VK_INSERT, key::kInsert}, {VK_HOME, key::kHome},       {VK_END, key::kEnd},
    {VK_NEXT, key::kNext},     {VK_PRIOR, key::kPrior},     {VK_TAB, key::kTab},
    {VK_APPS, key::kApps},     {VK_F3, key::kF3},           {VK_F4, key::kF4},
};

}  // namespace

int key_code(UINT virtual_key) {
    if (virtual_key >= 'A' && virtual_key <= 'Z') {
        // Both numberings run without gaps through the letters, so the offset carries over: 'C'
        // gives 20 + 2 = 22.
        return key::kA + static_cast<int>(virtual_key - 'A');
    }
    if (virtual_key >= '0' && virtual_key <= '9') {
        return key::k0 + static_cast<int>(virtual_key - '0');
    }
    for (const KeyName& k : kNamedKeys) {
        if (k.virtual_key == virtual_key) {
            return k.code;
        }
    }
    return key::kNone;
}

bool key_state(int code) {
    switch (code) {
        case key::kShift:
            // GetKeyState sets the high bit while the key is down, which makes its signed result
            // negative; a test for nonzero would also count the toggle bit.
            return GetKeyState(VK_SHIFT) < 0;
        case key::kControl:
            return GetKeyState(VK_CONTROL) < 0;
        case key::kAlt:
            return GetKeyState(VK_MENU) < 0;
        default:
            return false;
    }
}

}  // namespace tess::skin
