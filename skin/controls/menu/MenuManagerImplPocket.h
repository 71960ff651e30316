// The menu bar of a Pocket PC form. With soft keys (system version 5 and
// later) the bar has the two soft keys, made from the form's entries as
// the Smartphone makes them; without, one bar button per entry provider.
// Bar buttons and popup entries take command ids from 100 on, kept with
// their entry names and owners; choosing one makes its owner click itself.
// The bar is built at the first rebuild while the form is visible and not
// full-screen, from a menu-bar resource id taken from the program's pool.
#pragma once

#include "skin/controls/menu/MenuCommands.h"
#include "skin/controls/menu/MenuItem.h"
#include "skin/controls/menu/SoftKeyContent.h"
#include "skin/forms/MenuManager.h"

namespace tess::skin {

class MenuManagerImplPocket : public MenuManager {
  public:
    // The first command id of an entry; those below name nothing.
    static constexpr int kFirstCommand = 100;

    explicit MenuManagerImplPocket(bool soft_keys);
    ~MenuManagerImplPocket() override;

    void on_command(Form& form, int id) override;
    void on_init_popup(Form& form, HMENU menu, int button_id) override;
    void on_hotkey(Form& form, WPARAM wparam, LPARAM lparam) override;
    void set_dirty() override;
    void rebuild_if_dirty(Form& form) override;
    void set_visible(bool visible) override;

    HWND bar() const { return bar_; }
    bool dirty() const { return dirty_; }

  private:
    void build(Form& form);
    void load_images(HINSTANCE module);
    void clear();
    void add_bar_button(const MenuItem& item, bool popup, bool last);
    MenuItem soft_key(Form& form, SoftKey key) const;

    HWND bar_ = nullptr;
    MenuCommands commands_;
    size_t valid_ids_ = 0;
    int first_image_ = -1;
    int images_ = 0;
    bool soft_keys_;
    bool dirty_ = true;
    int resource_id_ = 0;
    int next_position_ = 0;
};

}  // namespace tess::skin
