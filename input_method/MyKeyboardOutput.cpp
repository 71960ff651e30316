// What a key does when the pen is lifted over it: a character key sends its
// character through the host's callback; the function keys send virtual
// keys (space, enter and backspace through the callback, the arrows as
// system keyboard events) or change the keyboard's state.
#include "input_method/MyKeyboard.h"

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
    const bool shifted = shift_on;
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
    bool changed = false;
    if (extra_mode) {
        extra_mode = false;
        changed = true;
    }
    if (shift_on) {
        shift_on = false;
        shift_locked = false;
        changed = true;
    }
    if (changed) {
        redrawAll();
    }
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
    if (hasType(u"up_arrow", t)) {
        arrow(VK_UP);
    }
    if (hasType(u"left_arrow", t)) {
        arrow(VK_LEFT);
    }
    if (hasType(u"down_arrow", t)) {
        arrow(VK_DOWN);
    }
    if (hasType(u"right_arrow", t)) {
        arrow(VK_RIGHT);
    }
    if (hasType(u"space", t)) {
        space();
    }
    if (hasType(u"enter", t)) {
        releaseKey();
        sendVirtualKey(VK_RETURN);
    }
    if (hasType(u"backspace", t)) {
        releaseKey();
        sendVirtualKey(VK_BACK);
    }
    if (hasType(u"layout", t)) {
        switchLayout();
    }
    if (hasType(u"shift", t)) {
        pressShift();
    }
    if (hasType(u"extra", t)) {
        toggleExtra();
    }
}

void MyKeyboard::sendChar(char16_t ch) {
    typed_since_switch = true;
    if (host_callback) {
        UINT shift = kShiftDown;
        UINT character = ch;
        host_callback->SendCharEvents(0, kCharDown, 1, &shift, &character);
        shift = kShiftNoChar;
        host_callback->SendCharEvents(0, kCharUp, 1, &shift, &character);
    }
    if (shift_on && !shift_locked) {
        shift_on = false;
        redrawAll();
    }
}

void MyKeyboard::repeatBackspace() {
    const KeyRecord* key = keyAt(current_key);
    if (!key || key->type != typeOf(u"backspace")) {
        return;
    }
    if (!lens_hidden) {
        hideLens();
    }
    sendVirtualKey(VK_BACK);
}

}  // namespace tess::input_method
