// Types a text through the on-screen keyboard as a person would: finds each
// character on the keys shown now, and where it is not there, turns shift
// on (locked for a run of capitals), enters or leaves extra mode, or steps
// through the layouts until a layout shows it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "emulator/KeyboardMirror.h"

namespace tess::emulator {

class Typist {
  public:
    // `tap` presses and lifts one key (the mirror is told by the caller),
    // false when it cannot; `wait` lets device time pass.
    Typist(KeyboardMirror& mirror, std::function<bool(KeyAt)> tap,
           std::function<void(uint32_t ms)> wait);

    // False with `error` naming the first character that no key makes.
    bool type(const std::u16string& text, std::string& error);

  private:
    bool type_one(const std::u16string& text, std::size_t i, std::string& error);
    bool tap_role(const char16_t* role, std::string& error);
    bool tap(KeyAt key, std::string& error);
    bool needs_shift(char16_t c) const;

    KeyboardMirror& mirror_;
    std::function<bool(KeyAt)> tap_;
    std::function<void(uint32_t)> wait_;
};

}  // namespace tess::emulator
