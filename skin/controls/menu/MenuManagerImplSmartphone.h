// The soft keys of a Smartphone form: the system's standard soft-key bar,
// the left key made from the "#smartphone_ok#" entries and the right key
// from everything else. A key with one entry clicks it at once; one with
// several opens them as a popup above the key. The bar passes the Back key
// to the form: an edit box with the focus takes it as a key of its own;
// otherwise the form gets Escape and Backspace, and when neither is handled
// by a form without an owner, the release goes back to the program before.
#pragma once

#include "skin/controls/menu/MenuItem.h"
#include "skin/controls/menu/SoftKeyContent.h"
#include "skin/forms/MenuManager.h"

namespace tess::skin {

class MenuManagerImplSmartphone : public MenuManager {
  public:
    MenuManagerImplSmartphone() = default;
    ~MenuManagerImplSmartphone() override;

    void on_command(Form& form, int id) override;
    void on_init_popup(Form& form, HMENU menu, int button_id) override;
    void on_hotkey(Form& form, WPARAM wparam, LPARAM lparam) override;
    void set_dirty() override;
    void rebuild_if_dirty(Form& form) override;
    void set_visible(bool visible) override;

    HWND bar() const { return bar_; }

  private:
    void build(Form& form);
    MenuItem soft_key(Form& form, SoftKey key) const;

    HWND bar_ = nullptr;
    bool dirty_ = true;
    bool want_to_go_back_ = false;
};

}  // namespace tess::skin
