// What a key does when the pen is lifted over it: a character key sends its
// character through the host's callback; the function keys send virtual
// keys (space, enter and backspace through the callback, the arrows as
// system keyboard events) or change the keyboard's state.
#include "input_method/MyKeyboard.h"

#include "resources/skin/KeyKinds.h"

namespace tess::input_method {

namespace {

// Key event flags of the callback's virtual-key operation: both silent.
constexpr DWORD kVirtualKeyDown = 4;
constexpr DWORD kVirtualKeyUp = 6;
// Key state flags and shift states of the callback's character operation.
constexpr UINT kCharDown = 0x80;
constexpr UINT kCharUp = 0x40;
constexpr UINT kShiftDown = 0x80;
constexpr UINT kShiftNoChar = 0x10000;

}  // namespace

void MyKeyboard::sendVirtualKey(BYTE vk) {
    if (host_callback) {
        host_callback->SendVirtualKey(vk, kVirtualKeyDown);
        host_callback->SendVirtualKey(vk, kVirtualKeyUp);
    }
}

void MyKeyboard::arrow(BYTE vk) {
    const bool shifted = modes.shift_on;
    if (shifted) {
        keybd_event(VK_SHIFT, 0, 0, 0);
    }
    keybd_event(vk, 0, 0, 0);
    keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
    if (shifted) {
        keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0);
    }
    releaseKey();
}

void MyKeyboard::space() {
    releaseKey();
    changeModes(modes.afterSpace());
    sendVirtualKey(VK_SPACE);
}

void MyKeyboard::performKey(KeyChar key, int t) {
    if (!key.is_function) {
        releaseKey();
        // A key beyond the end of its layout line types nothing.
        if (key.ch != KeyChar::kNoChar) {
            sendChar(key.ch);
        }
        return;
    }
    // Every name whose kind is t acts; a skin that lacks a name gives it kind
    // 0, so its action runs for the function keys of kind 0 as well.
    using namespace key_kind;
    if (hasType(kUpArrow, t)) {
        arrow(VK_UP);
    }
    if (hasType(kLeftArrow, t)) {
        arrow(VK_LEFT);
    }
    if (hasType(kDownArrow, t)) {
        arrow(VK_DOWN);
    }
    if (hasType(kRightArrow, t)) {
        arrow(VK_RIGHT);
    }
    if (hasType(kSpace, t)) {
        space();
    }
    if (hasType(kEnter, t)) {
        releaseKey();
        sendVirtualKey(VK_RETURN);
    }
    if (hasType(kBackspace, t)) {
        releaseKey();
        sendVirtualKey(VK_BACK);
    }
    if (hasType(kLayout, t)) {
        switchLayout();
    }
    if (hasType(kShift, t)) {
        pressShift();
    }
    if (hasType(kExtra, t)) {
        toggleExtra();
    }
}

void MyKeyboard::sendChar(char16_t ch) {
    // Typed before the events go out; shift, when it applied to this one
    // character only, ends after them.
    const KeyboardModes next = modes.afterCharacter();
    modes.typed_since_switch = next.typed_since_switch;
    if (host_callback) {
        UINT shift = kShiftDown;
        UINT character = ch;
        host_callback->SendCharEvents(0, kCharDown, 1, &shift, &character);
        shift = kShiftNoChar;
        host_callback->SendCharEvents(0, kCharUp, 1, &shift, &character);
    }
    changeModes(next);
}

void MyKeyboard::repeatBackspace() {
    const SkinKeyRecord* key = keyAt(current_key);
    if (!key || key->type != typeOf(key_kind::kBackspace)) {
        return;
    }
    if (!lens_hidden) {
        hideLens();
    }
    sendVirtualKey(VK_BACK);
}

}  // namespace tess::input_method
