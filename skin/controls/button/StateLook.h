// One visual state of a button: the picture stretched over the control and
// the font and colour of its caption. A button has six, read from the skin
// under the state names, each entry falling back on its own to the state
// the table names, so a skin that gives only "Normal" draws it everywhere.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "common/fonts/FontRef.h"
#include "common/images/Picture.h"
#include "skin/format/SkinColor.h"

namespace tess::skin {

class Control;

enum class LookState {
    Normal = 0,
    NormalFocus = 1,
    Pressed = 2,
    Highlighted = 3,
    HighlightedFocus = 4,
    Disabled = 5,
};

constexpr size_t kLookStates = 6;

struct StateLook {
    Picture picture;
    FontRef font;
    SkinColor color;
};

using StateLooks = std::array<StateLook, kLookStates>;

// The skin name of a state ("Normal", ...) and the state it falls back to
// (Normal falls back to itself: to the defaults).
const char16_t* look_state_name(LookState state);
LookState look_fallback(LookState state);

// The six looks of `control`, each name preceded by `prefix`.
StateLooks read_state_looks(const Control& control, const std::u16string& prefix);

}  // namespace tess::skin
