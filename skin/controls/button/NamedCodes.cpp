/*
 * Holds the name tables and the linear search that turns a skin's word into its code.
 */
#include "skin/controls/button/NamedCodes.h"

namespace tess::skin {

// Codes run from 0 without gaps and end at ButtonAction::ButtonSimpleOk; a test holds the table to
// both.
const NamedCode kButtonActions[] = {
    {0, u"NOTHING"},
    {1, u"CAPTION"},
    {2, u"BORDER_LEFT"},
    {3, u"BORDER_RIGHT"},
    {4, u"BORDER_BOTTOM"},
    {5, u"BORDER_TOP"},
    {6, u"CORNER_BOTTOM_LEFT"},
    {7, u"CORNER_BOTTOM_RIGHT"},
    {8, u"CORNER_TOP_LEFT"},
    {9, u"CORNER_TOP_RIGHT"},
    {10, u"BUTTON_CLOSE"},
    {11, u"BUTTON_MINIMIZE"},
    {12, u"BUTTON_MAXIMIZE"},
    {13, u"BUTTON_SYSMENU"},
    {14, u"BUTTON_OK"},
    {15, u"BUTTON_CANCEL"},
    {16, u"BUTTON_YES"},
    {17, u"BUTTON_NO_MENU"},
    {18, u"BUTTON_SIMPLE_OK"},
    {0, nullptr},
};

const NamedCode kHorizontalAlignments[] = {
    {0, u"LEFT"},
    {1, u"CENTER"},
    {2, u"RIGHT"},
    {0, nullptr},
};

const NamedCode kVerticalAlignments[] = {
    {0, u"TOP"},
    {1, u"VCENTER"},
    {2, u"BOTTOM"},
    {0, nullptr},
};

// The null name ends the search, not the code, because 0 is also a real result: NOTHING gives 0,
// an unknown name gives nullopt.
std::optional<int> parse_code(const NamedCode* table, const std::u16string& name) {
    for (const NamedCode* entry = table; entry->name != nullptr; ++entry) {
        if (name == entry->name) {
            return entry->code;
        }
    }
    return std::nullopt;
}

}  // namespace tess::skin
