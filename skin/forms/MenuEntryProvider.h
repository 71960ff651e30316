// What feeds a form's menus: each soft-key entry of a button or check box
// gives one entry (or a sub-menu) on demand. A form keeps its providers
// sorted by sort key and reads them afresh whenever it makes its menus, so
// an entry always shows the control as it is now.
//
// Slots in order after the destructor (destroy).
#pragma once

#include <string>

namespace tess::skin {

class MenuItem;

// The slots a provider may ask for: the left soft key, the right soft
// key's own entries, and a group of entries set off by separators. Any
// other name (the empty one) is an ordinary entry of the right soft key.
inline constexpr const char16_t* kSlotOk = u"#smartphone_ok#";
inline constexpr const char16_t* kSlotMenu = u"#smartphone_menu#";
inline constexpr const char16_t* kSlotTab = u"#smartphone_tab#";

class MenuEntryProvider {
  public:
    virtual ~MenuEntryProvider() = default;
    // Fills `item`; `single` asks a menu provider for one entry instead of
    // its sub-entries.
    virtual void make_item(MenuItem& item, bool single) const = 0;
    virtual bool is_menu() const = 0;
    virtual std::u16string slot_name() const = 0;
    virtual int sort_key() const = 0;
};

}  // namespace tess::skin
