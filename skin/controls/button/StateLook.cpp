#include "skin/controls/button/StateLook.h"

#include "skin/forms/Control.h"

namespace tess::skin {

namespace {

struct LookEntry {
    const char16_t* name;
    LookState fallback;
};

// In the order of LookState; every fallback stands before the state that
// uses it, so one pass reads them all.
constexpr LookEntry kLooks[kLookStates] = {
    {u"Normal", LookState::Normal},
    {u"NormalFocus", LookState::Normal},
    {u"Pressed", LookState::Normal},
    {u"Highlighted", LookState::Normal},
    {u"HighlightedFocus", LookState::Highlighted},
    {u"Disabled", LookState::Normal},
};

}  // namespace

const char16_t* look_state_name(LookState state) {
    return kLooks[static_cast<size_t>(state)].name;
}

LookState look_fallback(LookState state) {
    return kLooks[static_cast<size_t>(state)].fallback;
}

StateLooks read_state_looks(const Control& control, const std::u16string& prefix) {
    StateLooks looks;
    for (size_t i = 0; i < kLookStates; ++i) {
        std::u16string name = prefix + kLooks[i].name;
        // Normal falls back to the defaults the array starts with.
        const StateLook& fallback = looks[static_cast<size_t>(kLooks[i].fallback)];
        StateLook look;
        look.picture = control.get_picture(name, fallback.picture);
        look.font = control.get_font(name, fallback.font);
        look.color = control.get_color(name, fallback.color);
        looks[i] = std::move(look);
    }
    return looks;
}

}  // namespace tess::skin
