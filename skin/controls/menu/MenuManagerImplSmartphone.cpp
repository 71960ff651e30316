/*
 * Shows two soft-key labels and works out what a key does only when it is pressed.
 * rebuild_if_dirty makes the bar once the form is visible and writes both labels; on_command makes
 * the key's item anew from the form's current providers and either clicks its owner or runs a
 * popup to its end and clicks the chosen entry's owner. on_hotkey handles one Back press over two
 * calls, key down and key up, joined by want_to_go_back_.
 */
#include "skin/controls/menu/MenuManagerImplSmartphone.h"

#include "common/log/Log.h"
#include "skin/controls/menu/PopupMenu.h"
#include "skin/format/DeviceClass.h"
#include "skin/format/WorkAreaQuery.h"
#include "skin/forms/Control.h"
#include "skin/forms/Form.h"
#include "skin/forms/KeyCodes.h"

namespace tess::skin {

namespace {

// The key-up bit of a hot key's modifiers.
constexpr UINT kKeyUp = 0x1000;

void set_key(HWND bar, int id, const std::u16string& text, BYTE state) {
    TBBUTTONINFOW info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_TEXT | TBIF_STATE;
    info.pszText = const_cast<LPWSTR>(text.c_str());
    info.fsState = state;
    SendMessageW(bar, TB_SETBUTTONINFO, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&info));
}

bool lower_equal(const std::u16string& a, const char16_t* b) {
    std::u16string_view v(b);
    if (a.size() != v.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; };
        if (lower(a[i]) != lower(v[i])) {
            return false;
        }
    }
    return true;
}

bool focus_is_edit_box() {
    HWND focus = GetFocus();
    if (focus == nullptr) {
        return false;
    }
    // A class name too long for the buffer is cut and a failed call gives an empty name; neither
    // matches an edit box.
    char16_t name[32] = {};
    int length = GetClassNameW(focus, name, 32);
    std::u16string class_name(name, static_cast<size_t>(length > 0 ? length : 0));
    return lower_equal(class_name, u"edit") || lower_equal(class_name, u"capedit");
}

}  // namespace

MenuManagerImplSmartphone::~MenuManagerImplSmartphone() {
    if (bar_ != nullptr) {
        DestroyWindow(bar_);
    }
}

void MenuManagerImplSmartphone::build(Form& form) {
    if (bar_ != nullptr || !IsWindowVisible(form.window())) {
        return;
    }
    HMODULE library = LoadLibraryExW(u"tapres.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    SHMENUBARINFO info{};
    info.cbSize = SHMENUBARINFO_DEVICE_SIZE;
    info.hwndParent = form.window();
    info.nToolBarId = IDR_STANDARD_SOFTKEY_BAR;
    info.hInstRes = library;
    BOOL made = SHCreateMenuBar(&info);
    if (library != nullptr) {
        FreeLibrary(library);
    }
    if (!made) {
        return;
    }
    bar_ = info.hwndMB;
    set_key(bar_, IDS_SOFTKEY_LEFT, u"", TBSTATE_INDETERMINATE);
    set_key(bar_, IDS_SOFTKEY_RIGHT, u"", TBSTATE_INDETERMINATE);
    WORD flags = SHMBOF_NODEFAULT | SHMBOF_NOTIFY;
    // One half is the mask of the flags to change, the other their new values; being equal, they
    // switch both flags on.
    SendMessageW(bar_, SHCMBM_OVERRIDEKEY, VK_TBACK, MAKELPARAM(flags, flags));
}

MenuItem MenuManagerImplSmartphone::soft_key(Form& form, SoftKey key) const {
    Translate translate = [&form](const std::u16string& text) {
        Properties* p = form.properties();
        return p != nullptr ? p->strings().translate(text) : text;
    };
    return soft_key_root(key, key == SoftKey::Left ? u"#FakeIdSoft1#" : u"#FakeIdSoft2#",
                         form.menu_providers(), translate);
}

void MenuManagerImplSmartphone::rebuild_if_dirty(Form& form) {
    if (!dirty_) {
        return;
    }
    dirty_ = false;
    build(form);
    if (bar_ == nullptr) {
        return;
    }
    // Both keys are enabled whatever their entry's state; on_command looks at `enabled` before it
    // clicks.
    set_key(bar_, IDS_SOFTKEY_LEFT, soft_key(form, SoftKey::Left).text, TBSTATE_ENABLED);
    set_key(bar_, IDS_SOFTKEY_RIGHT, soft_key(form, SoftKey::Right).text, TBSTATE_ENABLED);
}

void MenuManagerImplSmartphone::on_command(Form& form, int id) {
    if (id != IDS_SOFTKEY_LEFT && id != IDS_SOFTKEY_RIGHT) {
        return;
    }
    bool left = id == IDS_SOFTKEY_LEFT;
    MenuItem root = soft_key(form, left ? SoftKey::Left : SoftKey::Right);
    // No children means a single entry or an empty key; the empty key's item has no owner, so
    // pressing it does nothing.
    if (!root.has_children()) {
        if (root.owner != nullptr && root.enabled) {
            root.owner->perform_by_name(nullptr, root.name);
        }
        return;
    }
    HDC screen = GetDC(nullptr);
    int width = GetDeviceCaps(screen, HORZRES);
    int height = GetDeviceCaps(screen, VERTRES);
    ReleaseDC(nullptr, screen);
    WorkArea area = query_work_area(width, height, true, Form::full_screen_mode(), false);
    // The popup's bottom corner sits just under the work area, on the key's side. A work area of
    // 240 by 294 at 0,0 gives (0, 295) for the left key and (240, 295) for the right one.
    POINT anchor{left ? area.x : area.x + area.width, area.y + area.height + 1};
    PopupAlignment alignment{left ? 0 : 2, 2};
    MenuChoice choice = popup_menu_at_screen(form.window(), root, anchor, alignment);
    if (choice.owner != nullptr) {
        choice.owner->perform_by_name(nullptr, choice.name);
    }
}

// popup_menu_at_screen fills the whole tree before it opens, which leaves nothing to do here.
void MenuManagerImplSmartphone::on_init_popup(Form&, HMENU, int) {}

void MenuManagerImplSmartphone::on_hotkey(Form& form, WPARAM wparam, LPARAM lparam) {
    if (HIWORD(lparam) != VK_TBACK) {
        return;
    }
    // This test comes before press and release are told apart, so an edit box that has the focus
    // gets both.
    if (focus_is_edit_box()) {
        SHSendBackToFocusWindow(WM_HOTKEY, wparam, lparam);
        return;
    }
    if ((LOWORD(lparam) & kKeyUp) == 0) {
        // Both keys are sent before either result is tested, so a form that takes Escape still
        // gets Backspace.
        bool escape = form.on_key_down(key::kEscape);
        bool back = form.on_key_down(key::kBack);
        if (!escape && !back && form.owner() == nullptr) {
            get_log().write(u"want_to_go_back = true\n");
            // The press only sets the flag; the release below acts on it and clears it, so one
            // press goes back once.
            want_to_go_back_ = true;
        }
        return;
    }
    form.on_key_up(key::kEscape);
    form.on_key_up(key::kBack);
    if (want_to_go_back_) {
        want_to_go_back_ = false;
        get_log().write(u"SHSendBackToFocusWindow\n");
        SHNavigateBack();
    }
}

void MenuManagerImplSmartphone::set_dirty() {
    dirty_ = true;
}

void MenuManagerImplSmartphone::set_visible(bool visible) {
    if (visible) {
        dirty_ = true;
    }
    if (bar_ != nullptr) {
        ShowWindow(bar_, visible ? SW_SHOW : SW_HIDE);
    }
}

}  // namespace tess::skin
