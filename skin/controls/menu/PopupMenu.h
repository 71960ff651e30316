// Menu trees on the platform's popup menus: filling a popup from an item's
// children (command ids from a command list, sub-menus as popups of their
// own), and showing a tree at a point of a form and telling which entry
// was chosen.
#pragma once

#include <windows.h>

#include "skin/controls/menu/MenuCommands.h"
#include "skin/controls/menu/MenuItem.h"

namespace tess::skin {

class Form;

// Alignment of a popup to its point, as the codes of the caption
// alignments: horizontal 0 left, 1 centre, 2 right; vertical 0 top,
// 1 centre, 2 bottom.
struct PopupAlignment {
    int horizontal = 0;
    int vertical = 0;
};

// Appends `item`'s children to `menu`, each entry taking the next id of
// `commands`.
void fill_popup(HMENU menu, const MenuItem& item, MenuCommands& commands);

// Shows `root`'s children at `point` of the screen and waits for the
// choice; empty when cancelled.
MenuChoice popup_menu_at_screen(HWND window, const MenuItem& root, POINT point,
                                PopupAlignment alignment);

// The same at `point` of the form window's client area.
MenuChoice popup_menu(Form& form, const MenuItem& root, POINT point, PopupAlignment alignment);

}  // namespace tess::skin
