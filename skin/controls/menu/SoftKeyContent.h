// The content of the two soft keys, made from a form's menu entry
// providers: the left key collects the "#smartphone_ok#" entries, the right
// key everything else (ordinary entries, then the "#smartphone_menu#" ones,
// then each "#smartphone_tab#" group set off by separators). A key with one
// entry becomes that entry, so it acts at once; one with several and no
// text is captioned from the language table.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "skin/controls/menu/MenuItem.h"

namespace tess::skin {

class MenuEntryProvider;

enum class SoftKey { Left, Right };

// Translates a text key of the interface language; the key itself when
// the table does not have it.
using Translate = std::function<std::u16string(const std::u16string&)>;

// The language table's text for `key`, or `fallback` when it has none.
std::u16string text_or(const Translate& translate, const char16_t* key, const char16_t* fallback);

// Adds what `provider` gives to `root`: its entry, or a menu provider's
// entries one by one (the root taking the menu's text when it has none),
// owned by the provider's control.
void add_provider(MenuItem& root, const MenuEntryProvider& provider, bool single);

// The root of `key`, named `name`, from `providers` in their order.
MenuItem soft_key_root(SoftKey key, const std::u16string& name,
                       const std::vector<MenuEntryProvider*>& providers,
                       const Translate& translate);

}  // namespace tess::skin
