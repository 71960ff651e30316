// What turns a form's soft-key entries into the platform's menu bar: one
// per form window, created and destroyed with it. The form window hands it
// WM_COMMAND, WM_INITMENUPOPUP and WM_HOTKEY, and after every message of a
// form with a main menu asks it to rebuild what changed. The variants (a
// Pocket PC bar with or without soft keys, the Smartphone's soft keys)
// live with the menus; make_menu_manager() picks the one of the device.
//
// Slots in order after the destructor (destroy).
#pragma once

#include <windows.h>

#include <memory>

namespace tess::skin {

class Form;

class MenuManager {
  public:
    virtual ~MenuManager() = default;
    virtual void on_command(Form& form, int id) = 0;
    virtual void on_init_popup(Form& form, HMENU menu, int button_id) = 0;
    virtual void on_hotkey(Form& form, WPARAM wparam, LPARAM lparam) = 0;
    virtual void set_dirty() = 0;
    virtual void rebuild_if_dirty(Form& form) = 0;
    virtual void set_visible(bool visible) = 0;
};

// The manager of this kind of device.
std::unique_ptr<MenuManager> make_menu_manager();

}  // namespace tess::skin
