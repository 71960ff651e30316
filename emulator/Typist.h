// Types a text through the on-screen keyboard as a person would: finds each
// character on the keys shown now, and where it is not there, turns shift
// on (locked for a run of capitals), steps into, through or out of the
// extra mode's pages, or steps
// through the layouts until a layout shows it. It asks the keyboard what it
// shows before every key it taps, so it follows the keyboard whatever the
// taps did.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "emulator/DescribedKeyboard.h"

namespace tess::emulator {

class Typist {
  public:
    // `tap` presses and lifts one key, false when it cannot; `wait` lets
    // device time pass.
    Typist(IKeyboardDescription* description, std::function<bool(const DescribedKey&)> tap,
           std::function<void(uint32_t ms)> wait);

    // False with `error` naming the first character that no key makes.
    bool type(const std::u16string& text, std::string& error);

  private:
    struct Holders;
    bool type_one(const std::u16string& text, std::size_t i, std::string& error);
    bool tap_role(const char16_t* role, std::string& error);
    bool tap(const DescribedKey& key, std::string& error);
    bool now(DescribedKeyboard& keyboard, std::string& error) const;
    // Which of the layout's keys, shifted or not, and which pages of the
    // extra mode type `c`.
    bool holders(char16_t c, Holders& out, std::string& error) const;
    bool needs_shift(char16_t c, std::string& error, bool& needed) const;

    IKeyboardDescription* description_;
    std::function<bool(const DescribedKey&)> tap_;
    std::function<void(uint32_t)> wait_;
};

}  // namespace tess::emulator
