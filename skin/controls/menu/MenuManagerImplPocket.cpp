/*
 * Builds a form's bar on demand and turns taps on it into clicks on the owning controls. set_dirty
 * only raises a flag; rebuild_if_dirty then creates the bar if needed, empties it and adds the
 * buttons, each taking the next command id from 100. When a popup opens, on_init_popup fills it
 * afresh and appends its entries' ids after those of the buttons, with valid_ids_ as the border
 * between the two. on_command looks up either kind in the same list.
 */
#include "skin/controls/menu/MenuManagerImplPocket.h"

#include <algorithm>

#include "common/log/Log.h"
#include "skin/application/Application.h"
#include "skin/controls/menu/MenuIdPools.h"
#include "skin/controls/menu/PopupMenu.h"
#include "skin/forms/Control.h"
#include "skin/forms/Form.h"
#include "skin/forms/MenuEntryProvider.h"

namespace tess::skin {

namespace {

// The soft-key buttons of the program's bars with soft keys.
constexpr int kLeftSoftKey = 40000;
constexpr int kRightSoftKey = 40001;
// Bar images: small for 96 DPI, large for 192.
constexpr int kSmallImages = 115;
constexpr int kLargeImages = 125;

void set_button(HWND bar, int command, const char16_t* text, BYTE state) {
    TBBUTTONINFOW info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_TEXT | TBIF_STATE;
    info.pszText = const_cast<LPWSTR>(text);
    info.fsState = state;
    SendMessageW(bar, TB_SETBUTTONINFO, static_cast<WPARAM>(command),
                 reinterpret_cast<LPARAM>(&info));
}

std::u16string without_ampersands(std::u16string text) {
    std::erase(text, u'&');
    return text;
}

// The function holds a reference to the form, so it must not outlive it. Without properties the
// key comes back unchanged, which text_or takes as a missing text and replaces with its fallback.
Translate translator(const Form& form) {
    return [&form](const std::u16string& key) {
        Properties* p = form.properties();
        return p != nullptr ? p->strings().translate(key) : key;
    };
}

}  // namespace

MenuManagerImplPocket::MenuManagerImplPocket(bool soft_keys) : soft_keys_(soft_keys) {}

MenuManagerImplPocket::~MenuManagerImplPocket() {
    if (bar_ != nullptr) {
        DestroyWindow(bar_);
    }
    if (resource_id_ != 0) {
        MenuIdPools::give_back(soft_keys_, resource_id_);
        get_log().write(u"~MenuManagerImplPocket() returning id").write(resource_id_).write(u"\n");
    }
}

void MenuManagerImplPocket::build(Form& form) {
    // The id is kept when SHCreateMenuBar fails, so a later attempt uses the same one instead of
    // taking a second from the pool.
    if (resource_id_ == 0) {
        resource_id_ = MenuIdPools::take(soft_keys_);
    }
    get_log().write(u"MenuManagerImplPocket::build() creating ").write(resource_id_).write(u"\n");
    Application* app = Application::current();
    HINSTANCE module = app != nullptr ? app->instance() : nullptr;
    SHMENUBARINFO info{};
    info.cbSize = SHMENUBARINFO_DEVICE_SIZE;
    info.hwndParent = form.window();
    info.nToolBarId = static_cast<UINT>(resource_id_);
    info.hInstRes = module;
    if (!SHCreateMenuBar(&info)) {
        get_log().write(u"ERROR: SHCreateMenuBar failed\n");
        return;
    }
    bar_ = info.hwndMB;
    if (soft_keys_) {
        get_log().write(u"MenuManagerImplPocket::build() creating softbuttons\n");
        set_button(bar_, kLeftSoftKey, u"", TBSTATE_INDETERMINATE);
        set_button(bar_, kRightSoftKey, u"", TBSTATE_INDETERMINATE);
    } else {
        get_log().write(u"MenuManagerImplPocket::build() loading bitmaps\n");
        load_images(module);
    }
    clear();
}

// At 192 DPI the large strip is tried first and the small one stands in when it is missing; at a
// DPI other than 96 or 192 the bar gets no images. The strip's width gives the count: 160 pixels
// at size 16 make 10 images.
void MenuManagerImplPocket::load_images(HINSTANCE module) {
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    HBITMAP bitmap = nullptr;
    int id = 0;
    int size = 0;
    if (dpi == 192) {
        id = kLargeImages;
        size = 32;
        bitmap = LoadBitmapW(module, MAKEINTRESOURCEW(id));
    }
    if (dpi == 96 || (dpi == 192 && bitmap == nullptr)) {
        id = kSmallImages;
        size = 16;
        bitmap = LoadBitmapW(module, MAKEINTRESOURCEW(id));
        if (bitmap == nullptr) {
            get_log().write(u"ERROR: LoadBitmap failed\n");
        }
    }
    if (bitmap == nullptr) {
        return;
    }
    BITMAP info{};
    if (GetObjectW(bitmap, sizeof info, &info) == 0) {
        get_log().write(u"ERROR: Toolbar image failed to load\n");
    } else {
        images_ = info.bmWidth / size;
        first_image_ = CommandBar_AddBitmap(bar_, module, id, images_, size, size);
    }
    // The bitmap was loaded only to measure it; the bar gets its images by module and resource id.
    DeleteObject(bitmap);
}

// Position 0 is deleted until no button is left. The list restarts with 100 empty entries, so the
// next button added gets id 100.
void MenuManagerImplPocket::clear() {
    while (SendMessageW(bar_, TB_BUTTONCOUNT, 0, 0) > 0) {
        SendMessageW(bar_, TB_DELETEBUTTON, 0, 0);
    }
    next_position_ = 0;
    commands_.reset(kFirstCommand);
    valid_ids_ = kFirstCommand;
}

MenuItem MenuManagerImplPocket::soft_key(Form& form, SoftKey key) const {
    return soft_key_root(key, u"#FakeId#", form.menu_providers(), translator(form));
}

void MenuManagerImplPocket::rebuild_if_dirty(Form& form) {
    if (!dirty_) {
        return;
    }
    dirty_ = false;
    // While the form is hidden or full-screen no bar is made, although the flag is already down;
    // set_visible(true) raises it again.
    if (bar_ == nullptr && IsWindowVisible(form.window()) && !form.full_screen()) {
        build(form);
    }
    if (bar_ == nullptr) {
        return;
    }
    clear();
    if (soft_keys_) {
        MenuItem left = soft_key(form, SoftKey::Left);
        MenuItem right = soft_key(form, SoftKey::Right);
        // The left key goes in first and so has id 100, the right one 101; on_init_popup tells the
        // keys apart by this.
        add_bar_button(left, left.has_children(), false);
        add_bar_button(right, right.has_children(), true);
    } else {
        const auto& providers = form.menu_providers();
        // Separators take no id, so provider i has id 100 + i, which on_init_popup turns back into
        // an index.
        for (size_t i = 0; i < providers.size(); ++i) {
            MenuItem item;
            providers[i]->make_item(item, false);
            add_bar_button(item, providers[i]->is_menu(), i + 1 == providers.size());
        }
    }
    valid_ids_ = commands_.size();
}

void MenuManagerImplPocket::add_bar_button(const MenuItem& item, bool popup, bool last) {
    get_log()
        .write(u"wince_bug_resource_id=")
        .write(item.image)
        .write(u" text=")
        .write(item.text)
        .write(u" id=")
        .write(item.name)
        .write(u"\n");
    int image = I_IMAGENONE;
    // The item's image counts from 0 within this strip, while the bar numbers the strip from
    // first_image_. An index past the strip is logged and leaves the button without an image.
    if (item.image >= 0 && images_ > 0 && item.image < images_) {
        image = first_image_ + item.image;
        get_log().write(u"Using bitmap with wince_bug_resource_id=").write(item.image).write(u"\n");
    } else if (item.image >= 0 && images_ > 0) {
        get_log()
            .write(u"ERROR: invalid toolbar image requested. wince_bug_resource_id=")
            .write(item.image)
            .write(u"\n");
    }
    // The button points into this string, so it has to live until TB_INSERTBUTTON has been sent.
    std::u16string caption = without_ampersands(item.text);
    TBBUTTON button{};
    button.iBitmap = image;
    button.idCommand = commands_.add(item.name, item.owner);
    button.fsState = item.enabled ? TBSTATE_ENABLED : 0;
    button.fsStyle = static_cast<BYTE>((caption.empty() ? 0 : TBSTYLE_AUTOSIZE) |
                                       (popup ? TBSTYLE_DROPDOWN | BTNS_WHOLEDROPDOWN : 0));
    // The popup starts empty; on_init_popup fills it when it is opened.
    button.dwData = popup ? reinterpret_cast<DWORD_PTR>(CreatePopupMenu()) : 0;
    button.iString = caption.empty() ? 0 : reinterpret_cast<INT_PTR>(caption.c_str());
    SendMessageW(bar_, TB_INSERTBUTTON, static_cast<WPARAM>(next_position_++),
                 reinterpret_cast<LPARAM>(&button));
    if (item.separator_after && !last) {
        TBBUTTON separator{};
        separator.iBitmap = I_IMAGENONE;
        separator.fsStyle = TBSTYLE_SEP;
        SendMessageW(bar_, TB_INSERTBUTTON, static_cast<WPARAM>(next_position_++),
                     reinterpret_cast<LPARAM>(&separator));
    }
}

void MenuManagerImplPocket::on_init_popup(Form& form, HMENU menu, int button_id) {
    if (button_id < kFirstCommand || static_cast<size_t>(button_id) >= valid_ids_) {
        return;
    }
    // The entries of the popup opened before are dropped, so their ids are used again and the list
    // does not grow with each opening.
    commands_.cut(valid_ids_);
    while (GetMenuItemCount(menu) > 0) {
        DeleteMenu(menu, 0, MF_BYPOSITION);
    }
    MenuItem item;
    if (soft_keys_) {
        item = soft_key(form, button_id == kFirstCommand ? SoftKey::Left : SoftKey::Right);
    } else {
        const auto& providers = form.menu_providers();
        size_t index = static_cast<size_t>(button_id - kFirstCommand);
        if (index >= providers.size()) {
            return;
        }
        providers[index]->make_item(item, false);
        // Entries without an owner of their own go to the provider's control; for soft keys
        // add_provider has already done this.
        item.assign_owners(item.owner);
    }
    fill_popup(menu, item, commands_);
}

void MenuManagerImplPocket::on_command(Form&, int id) {
    if (id < kFirstCommand) {
        return;
    }
    // The choice is a copy, so it stays whole even if the owner's click leads to a rebuild of the
    // list.
    MenuChoice choice = commands_.at(id);
    if (choice.owner != nullptr) {
        choice.owner->perform_by_name(nullptr, choice.name);
    }
}

void MenuManagerImplPocket::on_hotkey(Form&, WPARAM, LPARAM) {}

void MenuManagerImplPocket::set_dirty() {
    dirty_ = true;
}

void MenuManagerImplPocket::set_visible(bool visible) {
    if (visible) {
        dirty_ = true;
    }
    if (bar_ != nullptr) {
        get_log()
            .write(u"MenuManagerImplPocket::set_visible=")
            .write(visible ? u"true" : u"false")
            .write(u"\n");
        ShowWindow(bar_, visible ? SW_SHOW : SW_HIDE);
    }
}

}  // namespace tess::skin
