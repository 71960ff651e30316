// One entry of a menu tree: a caption with its state, the control that is
// told when the entry is chosen (by the entry's name), and sub-entries,
// which make it a sub-menu. Items are values: a copy copies the tree.
#pragma once

#include <string>

#include "skin/controls/menu/VBCollection.h"

namespace tess::skin {

class Control;

class MenuItem {
  public:
    MenuItem() = default;
    MenuItem(std::u16string name_, std::u16string text_)
        : name(std::move(name_)), text(std::move(text_)) {}

    // Gives every item below this one (recursively) that has no owner yet
    // the owner `control`.
    void assign_owners(Control* control);
    // The caption as a menu shows it: the text, then a tab and the
    // shortcut when there is one.
    std::u16string caption() const;
    bool has_children() const { return !children.empty(); }

    VBCollection<MenuItem> children;
    std::u16string name;
    Control* owner = nullptr;  // not owned
    std::u16string text;
    std::u16string shortcut;
    bool enabled = true;
    bool separator_after = false;
    bool checked = false;
    int image = -1;  // in the menu bar's image list; -1 for none
};

}  // namespace tess::skin
