// Which layout the keyboard shows: the first at start, the next one at each
// layout step. Both read "layouts/layouts.ini" afresh, so the settings
// program's changes take effect at the next start or step. The order is
// that of the file's table (ordinal order of the names), not of its lines.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace tess {

// "english" when the file has no keys or "english" is among them; else the
// first key.
std::u16string choose_first_layout();
// The key after current; the first key after the last one or when current
// is not a key; "english" when the file has no keys.
std::u16string choose_next_layout(const std::u16string& current);
// The same step on a table already read: the key after `current`, wrapping
// round, the first key when `current` is not one; nothing for an empty
// table.
std::optional<std::u16string> layout_after(const std::map<std::u16string, std::u16string>& table,
                                           const std::u16string& current);

}  // namespace tess
