// Fills the records of the keyboard's description (IKeyboardDescription.h)
// from the keyboard as it is: the same key lookup, characters, kinds and
// labels the keyboard draws and acts with, so the description cannot drift
// from what the screen shows.
#pragma once

#include <windows.h>

#include <optional>

#include "input_method/IKeyboardDescription.h"
#include "resources/skin/KeyPos.h"
#include "input_method/KeyboardModes.h"

namespace tess::input_method {

class MyKeyboard;

class KeyboardDescriber {
  public:
    explicit KeyboardDescriber(const MyKeyboard& keyboard) : keyboard_(keyboard) {}

    KeyboardStateInfo state() const;
    // Key `index` with the keyboard's modes, or with `as` instead; nothing
    // past the last key, for a page of the extra mode the skin lacks, or
    // while the keyboard has no window.
    std::optional<KeyboardKeyInfo> key(UINT index) const;
    std::optional<KeyboardKeyInfo> key(UINT index, const KeyboardModes& as) const;

  private:
    // The place of key `index`; none past the last key.
    KeyPos place(UINT index) const;
    UINT keyCount() const;

    const MyKeyboard& keyboard_;
};

}  // namespace tess::input_method
