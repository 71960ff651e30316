/*
 * Turns a menu tree into a native popup and the user's pick back into a name and an owner.
 * popup_menu converts a client point and hands on to popup_menu_at_screen, which fills the menu,
 * blocks until it closes and looks the returned id up in a list that lives only for that call.
 */
#include "skin/controls/menu/PopupMenu.h"

#include "skin/forms/Form.h"

namespace tess::skin {

namespace {

constexpr UINT kHorizontalFlags[] = {TPM_LEFTALIGN, TPM_CENTERALIGN, TPM_RIGHTALIGN};
constexpr UINT kVerticalFlags[] = {TPM_TOPALIGN, TPM_VCENTERALIGN, TPM_BOTTOMALIGN};

// A code outside 0 to 2 counts as 0, so 7 gives left or top.
UINT flag_of(const UINT (&flags)[3], int code) {
    return code >= 0 && code < 3 ? flags[code] : flags[0];
}

}  // namespace

void fill_popup(HMENU menu, const MenuItem& item, MenuCommands& commands) {
    size_t count = item.children.count();
    for (size_t i = 0; i < count; ++i) {
        const MenuItem& child = item.children[i];
        UINT flags = (child.enabled ? 0 : MF_GRAYED) | (child.checked ? MF_CHECKED : 0);
        std::u16string caption = child.caption();
        if (child.has_children()) {
            HMENU sub = CreatePopupMenu();
            fill_popup(sub, child, commands);
            // Once attached, the sub-menu belongs to its parent and goes when that is destroyed.
            // It takes no id itself; only its entries do.
            AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), caption.c_str());
        } else {
            int id = commands.add(child.name, child.owner);
            AppendMenuW(menu, flags | MF_STRING, static_cast<UINT_PTR>(id), caption.c_str());
        }
        if (child.separator_after && i + 1 < count) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        }
    }
}

MenuChoice popup_menu_at_screen(HWND window, const MenuItem& root, POINT point,
                                PopupAlignment alignment) {
    MenuCommands commands;
    // Command 0 is "nothing chosen".
    commands.reset(1);
    HMENU menu = CreatePopupMenu();
    fill_popup(menu, root, commands);
    // TPM_RETURNCMD gives the id as the result instead of sending a command; a cancelled popup
    // gives 0, the empty entry.
    UINT flags = flag_of(kHorizontalFlags, alignment.horizontal) |
                 flag_of(kVerticalFlags, alignment.vertical) | TPM_RETURNCMD;
    int id = static_cast<int>(TrackPopupMenuEx(menu, flags, point.x, point.y, window, nullptr));
    DestroyMenu(menu);
    return commands.at(id);
}

MenuChoice popup_menu(Form& form, const MenuItem& root, POINT point, PopupAlignment alignment) {
    ClientToScreen(form.window(), &point);
    return popup_menu_at_screen(form.window(), root, point, alignment);
}

}  // namespace tess::skin
