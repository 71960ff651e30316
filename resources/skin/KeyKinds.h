// The names of the key kinds that the keyboard gives a meaning to. A skin
// names its kinds freely; these ten are the ones the keyboard compares
// against (a key's role is decided by its kind alone), so the skin reader,
// the keyboard and whoever describes the keyboard spell them from here.
// Every other kind of a skin is an ordinary character key kind.
#pragma once

#include <string_view>

namespace tess::key_kind {

inline constexpr char16_t kUpArrow[] = u"up_arrow";
inline constexpr char16_t kLeftArrow[] = u"left_arrow";
inline constexpr char16_t kDownArrow[] = u"down_arrow";
inline constexpr char16_t kRightArrow[] = u"right_arrow";
inline constexpr char16_t kSpace[] = u"space";
inline constexpr char16_t kEnter[] = u"enter";
inline constexpr char16_t kBackspace[] = u"backspace";
inline constexpr char16_t kLayout[] = u"layout";
inline constexpr char16_t kShift[] = u"shift";
inline constexpr char16_t kExtra[] = u"extra";

// In the order a lifted function key runs their actions: every name whose
// kind is the key's runs, so the order is what the host sees.
inline constexpr const char16_t* kRoles[] = {kUpArrow, kLeftArrow, kDownArrow, kRightArrow, kSpace,
                                             kEnter,   kBackspace, kLayout,    kShift,      kExtra};

// The four arrows, in the order a full redraw lays their faces.
inline constexpr const char16_t* kArrows[] = {kUpArrow, kDownArrow, kLeftArrow, kRightArrow};

inline bool isArrow(std::u16string_view name) {
    for (const char16_t* arrow : kArrows) {
        if (name == arrow) {
            return true;
        }
    }
    return false;
}

}  // namespace tess::key_kind
