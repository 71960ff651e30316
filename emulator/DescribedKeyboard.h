// The keyboard as it describes itself through its description interface:
// every key with its place on the screen, the kind it acts as, what it shows
// and what it types, and the modes and layout. The script commands that
// tap keys by what they show (`key`, `type`) and print them (`keys`) read
// the keyboard here, at the moment they act, so they stay in step with it
// however the stylus went before.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "input_method/IKeyboardDescription.h"

namespace tess::emulator {

struct DescribedKey {
    int row = 0;
    int column = 0;
    RECT rect{};
    std::u16string kind;
    std::u16string label;
    // 0 for a key that types no character.
    char16_t types = 0;

    // The function the key performs when it types nothing: its kind's name
    // when that is one the keyboard acts on ("shift", "space", ...), else
    // empty.
    std::u16string role() const;
};

class DescribedKeyboard {
  public:
    // The keyboard now; nothing when it cannot be asked.
    static std::optional<DescribedKeyboard> read(IKeyboardDescription* description);
    // The keyboard as it would be with shift and the extra mode's page as
    // given (0: extra mode off).
    static std::optional<DescribedKeyboard> read_with(IKeyboardDescription* description, bool shift,
                                                      unsigned extra_page);

    const std::vector<DescribedKey>& keys() const { return keys_; }
    bool shift() const { return shift_; }
    bool locked() const { return locked_; }
    bool extra() const { return extra_; }
    // The extra mode's page (0 while it is off) and how many the extra key
    // steps through.
    unsigned extra_page() const { return extra_page_; }
    unsigned extra_pages() const { return extra_pages_; }
    const std::u16string& layout() const { return layout_; }

    // The key that shows `label`: a function key by its role ("shift",
    // "space", "up_arrow", ...) or the layout key by its caption, else the
    // character key that types `label`.
    const DescribedKey* find(const std::u16string& label) const;
    // The character key that types `c`.
    const DescribedKey* find_character(char16_t c) const;

    // {"keys":[{"row":N,"column":N,"kind":S,"label":S,"rect":[X,Y,W,H]}],
    //  "shift":B,"locked":B,"extra":B,"layout":S} on one line.
    std::string json() const;

  private:
    static std::optional<DescribedKeyboard> read(IKeyboardDescription* description,
                                                 std::optional<std::pair<bool, unsigned>> with);

    std::vector<DescribedKey> keys_;
    bool shift_ = false, locked_ = false, extra_ = false;
    unsigned extra_page_ = 0, extra_pages_ = 1;
    std::u16string layout_;
};

}  // namespace tess::emulator
