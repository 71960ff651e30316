// What a button is for beyond being clicked, from its "Action" property
// (names in NamedCodes.h); it decides the button's device-specific part.
#pragma once

namespace tess::skin {

enum class ButtonAction {
    Nothing = 0,
    Caption = 1,
    BorderLeft = 2,
    BorderRight = 3,
    BorderBottom = 4,
    BorderTop = 5,
    CornerBottomLeft = 6,
    CornerBottomRight = 7,
    CornerTopLeft = 8,
    CornerTopRight = 9,
    ButtonClose = 10,
    ButtonMinimize = 11,
    ButtonMaximize = 12,
    ButtonSysmenu = 13,
    ButtonOk = 14,
    ButtonCancel = 15,
    ButtonYes = 16,
    ButtonNoMenu = 17,
    ButtonSimpleOk = 18,
};

}  // namespace tess::skin
