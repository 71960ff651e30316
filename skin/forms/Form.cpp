/*
 * Runs the life of a top-level form. Construction enters it in a process-wide list, reads its skin
 * properties, places its window and builds its auto-controls; destruction withdraws it. place()
 * turns start-position modes and window marks into a position and length for each axis separately.
 * do_modal() pumps messages in loops that may nest: g_modal points at the innermost form, and each
 * loop keeps the previous one in a local to restore it. The list, g_modal and g_full_screen are
 * shared without locking, so forms need to stay on one thread.
 */
#include "skin/forms/Form.h"

#include <algorithm>

#include "common/log/Gluck.h"
#include "common/log/Log.h"
#include "skin/format/DeviceClass.h"
#include "skin/format/WorkAreaQuery.h"
#include "skin/forms/Anchor.h"
#include "skin/forms/Control.h"
#include "skin/forms/KeyCodes.h"
#include "skin/forms/MenuEntryProvider.h"

namespace tess::skin {

namespace {

// A function-local static, so the list exists by the time the first form registers, even during
// static initialization. Forms stand in order of construction.
std::vector<Form*>& forms() {
    static std::vector<Form*> list;
    return list;
}

Form* g_modal = nullptr;
bool g_full_screen = false;

// Seconds since the process's first modal loop, for its log lines.
double elapsed_seconds() {
    // Set on the first call. The unsigned subtraction survives the wrap of the tick counter: from
    // 0xFFFFFF00 to 0x00000100 is 0x200 ticks, or 0.512 seconds.
    static const DWORD start = GetTickCount();
    return static_cast<double>(GetTickCount() - start) / 1000.0;
}

// Compares addresses without dereferencing, so it can be asked about a form that may have been
// destroyed.
bool alive(const Form* form) {
    return std::find(forms().begin(), forms().end(), form) != forms().end();
}

// Input and result of place_axis() for one direction. place() fills length and start with the
// window's present values, so whatever the mode leaves alone stays as it was.
struct Axis {
    int mode;
    int needed;
    int length;  // current, then the result
    int start;   // current, then the result
    int position;
    int area_start, area_length;
    int reference_start, reference_length;
};

// One axis of the placement; `may_size` and `may_move` come from the marks.
void place_axis(Axis& a, bool may_size, bool may_move, bool first) {
    // On the first placement the centring and edge modes apply even when the marks forbid sizing
    // or moving. Mode 0 gets no such exception and leaves a window that may not move where it is.
    bool forced = first && (a.mode == 1 || a.mode == 2 || a.mode == 4 || a.mode == 5);
    // Fills the work area regardless of the marks, but never shrinks below the needed length.
    if (a.mode == 3) {
        a.length = std::max(a.needed, a.area_length);
        a.start = a.area_start;
        return;
    }
    if (a.mode < 0 || a.mode > 5) {
        return;
    }
    // The length must be settled before the start, since modes 1, 2 and 5 compute the start from
    // it.
    if (may_size || forced) {
        a.length = a.needed;
    }
    if (!(may_move || forced)) {
        return;
    }
    switch (a.mode) {
        case 0:
            a.start = a.position;
            break;
        case 1:
            // With an area starting at 0, 240 long, and a length of 200, this gives 20; mode 5
            // below gives 40.
            a.start = a.area_start + (a.area_length - a.length) / 2;
            break;
        case 2:
            a.start = a.reference_start + (a.reference_length - a.length) / 2;
            break;
        case 4:
            a.start = a.area_start;
            break;
        case 5:
            a.start = a.area_start + a.area_length - a.length;
            break;
        default:
            break;
    }
}

}  // namespace

Form::Form(Form* owner, Properties* properties, const std::u16string& name, EventHooks* listener)
    : Form(owner, properties, name, listener, Window::Plain) {}

Form::Form(Form* owner, Properties* properties, const std::u16string& name, EventHooks* listener,
           Window window)
    : FormBase(this, properties, name, ConfigMode::Form, listener),
      impl_(std::make_unique<FormImpl>(*this, owner, window == Window::Combo, true)),
      owner_(owner) {
    forms().push_back(this);
    // During construction this reaches Form::place(), not a subclass's override. Unless a start
    // position is 6, that call also uses up first_placement_.
    reload_form_properties();
    create_auto_controls();
    // Joined last, so a language change cannot reload the form through the listener before its
    // auto-controls are created.
    if (properties != nullptr) {
        properties->add_listener(&texts_listener_);
    }
}

Form::~Form() {
    // Leaves the listener list first, so no reload can arrive while the form is being taken apart.
    if (properties() != nullptr) {
        properties()->remove_listener(&texts_listener_);
    }
    // Buttons withdraw their OK registration and menu entries from the form
    // as they go, so they go while it is whole.
    destroy_auto_controls();
    std::erase(forms(), this);
    if (g_modal == this) {
        g_modal = nullptr;
    }
    background_ = Picture();
    default_buttons_.clear();
    cancel_buttons_.clear();
}

void Form::reload_form_properties() {
    background_ = get_form_picture(u"Background", Picture());
    start_position_ = get_form_count(u"StartPosition", 0);
    // StartPosition is the default for both axes and either can override it: StartPosition 2 with
    // StartPositionY 5 gives x mode 2 and y mode 5. The modes must be read before place() uses
    // them.
    start_position_x_ = get_form_count(u"StartPositionX", start_position_);
    start_position_y_ = get_form_count(u"StartPositionY", start_position_);
    place();
    impl_->invalidate_all();
    impl_->menu_manager().set_dirty();
}

void Form::reload() {
    FormBase::reload();
    reload_form_properties();
    set_rect(origin(), size());
}

Control* Form::button_for_key(int code) const {
    const std::vector<Control*>* list = code == key::kEscape   ? &cancel_buttons_
                                        : code == key::kReturn ? &default_buttons_
                                                               : nullptr;
    return list != nullptr ? first_usable(*list) : nullptr;
}

bool Form::on_key_down(int code) {
    // The container has first claim on the key; the default and cancel buttons see only what it
    // leaves unhandled.
    if (FormBase::on_key_down(code)) {
        return true;
    }
    Control* button = button_for_key(code);
    if (button == nullptr) {
        return false;
    }
    get_log().write(u"Button found!!!\n");
    // Buttons press on their action key.
    button->on_key_down(key::kReturn);
    return true;
}

bool Form::on_key_up(int code) {
    if (FormBase::on_key_up(code)) {
        return true;
    }
    Control* button = button_for_key(code);
    if (button == nullptr) {
        return false;
    }
    // As on the way down, the button receives Return even when the key was Escape, so its press
    // and release match.
    button->on_key_up(key::kReturn);
    return true;
}

// Registration order decides: a disabled or hidden button is passed over and the next usable one
// takes the key.
Control* Form::first_usable(const std::vector<Control*>& buttons) {
    for (Control* b : buttons) {
        if (b->is_enabled() && b->is_visible()) {
            return b;
        }
    }
    return nullptr;
}

void Form::on_activated() {}

void Form::on_deactivated() {}

bool Form::may_close() {
    return true;
}

// Works out the needed size, then the allowed changes, then each axis, and moves the window once
// at the end. Mode 6 on either axis skips everything, including the style update.
void Form::place() {
    if (start_position_x_ == 6 || start_position_y_ == 6) {
        return;
    }
    HWND hwnd = window();
    SIZE needed = design_size();
    for (const Control* c : controls()) {
        SIZE preferred = c->get_preferred_size();
        if (c->anchor_x() == Anchor::BothSide) {
            // The form grows by what a stretching control wants beyond its skin size: a design
            // width of 240 with a control drawn at 200 that prefers 260 needs 240 - 200 + 260 =
            // 300. The largest demand wins, and the design size is the minimum.
            needed.cx = std::max(needed.cx, design_size().cx - c->skin_size().cx + preferred.cx);
        }
        if (c->anchor_y() == Anchor::BothSide) {
            needed.cy = std::max(needed.cy, design_size().cy - c->skin_size().cy + preferred.cy);
        }
    }
    RECT current{};
    GetWindowRect(hwnd, &current);
    POINT position = get_form_point(u"Position", POINT{0, 0});
    HDC screen = GetDC(nullptr);
    int screen_width = GetDeviceCaps(screen, HORZRES);
    int screen_height = GetDeviceCaps(screen, VERTRES);
    ReleaseDC(nullptr, screen);
    WorkArea area =
        query_work_area(screen_width, screen_height, is_smartphone(), g_full_screen, true);
    RECT reference{area.x, area.y, area.x + area.width, area.y + area.height};
    // Mode 2 centres on the owner's window; without an owner the reference stays the work area,
    // which makes mode 2 equal to mode 1.
    if (owner_ != nullptr) {
        GetWindowRect(owner_->window(), &reference);
    }
    // Mark 2 or 3 blocks both sizing and moving, while mark 4 blocks only moving.
    bool may_size = !impl_->mark(2) && !impl_->mark(3);
    bool may_move = may_size && !impl_->mark(4);
    // The starting length is the current one raised to the needed one, so a window that may not be
    // resized still grows when its content no longer fits.
    Axis x{
        start_position_x_, needed.cx,      std::max<int>(current.right - current.left, needed.cx),
        current.left,      position.x,     area.x,
        area.width,        reference.left, reference.right - reference.left};
    Axis y{start_position_y_, needed.cy,     std::max<int>(current.bottom - current.top, needed.cy),
           current.top,       position.y,    area.y,
           area.height,       reference.top, reference.bottom - reference.top};
    place_axis(x, may_size, may_move, first_placement_);
    place_axis(y, may_size, may_move, first_placement_);

    LONG style = GetWindowLongW(hwnd, GWL_STYLE);
    // Replaces just these two style bits, from marks 1 and 2, and keeps the rest; the window is
    // touched only when the result differs.
    LONG wanted =
        (style & ~LONG{0x30000}) | (impl_->mark(1) ? 0x10000 : 0) | (impl_->mark(2) ? 0x20000 : 0);
    if (wanted != style) {
        SetWindowLongW(hwnd, GWL_STYLE, wanted);
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
    // Only the innermost modal form hides the taskbar and the input panel button, so do_modal()
    // sets g_modal before it switches the mode.
    if (g_full_screen && g_modal == this) {
        SHFullScreen(hwnd, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON);
    }
    MoveWindow(hwnd, x.start, y.start, x.length, y.length, TRUE);
    first_placement_ = false;
}

void Form::on_command_line(const std::u16string&) {
    bring_forward(window());
}

bool Form::bring_forward(HWND hwnd) {
    if (IsWindowEnabled(hwnd)) {
        ShowWindow(hwnd, 13);
        SetForegroundWindow(hwnd);
        return true;
    }
    // A modal child is open: the first enabled window it owns, depth first.
    struct Search {
        HWND owner;
        bool done = false;
    } search{hwnd};
    EnumWindows(
        [](HWND candidate, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            // Recursion handles an owned window that is itself disabled. If nothing enabled is
            // found below it, the enumeration goes on to the next candidate.
            if (GetWindow(candidate, GW_OWNER) == s->owner && bring_forward(candidate)) {
                s->done = true;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.done;
}

// Travels up the owner chain: each form in a modal loop asks to close, and the form without an
// owner shows the one message box, before closing itself.
void Form::on_picture_failed(const Picture& picture) {
    if (owner_ == nullptr) {
        Properties* p = properties();
        std::u16string caption = u"on_picture_failed_to_load";
        if (p != nullptr) {
            caption = p->strings().translate(caption);
        }
        // Getting the key back unchanged means there is no translation, so a fixed English caption
        // is used.
        if (caption == u"on_picture_failed_to_load") {
            caption = u"Out of memory";
        }
        std::u16string text;
        if (const ImageKey* key = picture.image_key()) {
            std::string scale = std::to_string(key->scale);
            text = u"name=" + key->name + u"\nscale=" + std::u16string(scale.begin(), scale.end()) +
                   u"\nbase_path=" + (p != nullptr ? p->impl().skin_path() : u"");
        }
        MessageBoxW(nullptr, text.c_str(), caption.c_str(), MB_OK);
    }
    if (in_modal_loop_) {
        close();
    }
    if (owner_ != nullptr) {
        owner_->on_picture_failed(picture);
    }
}

void Form::close() {
    impl_->close();
}

void Form::do_modal() {
    Form* previous = g_modal;
    g_modal = this;
    in_modal_loop_ = true;
    get_log().write(elapsed_seconds()).write(u" Form::do_modal: 1\n");
    get_log().write(elapsed_seconds()).write(u" Form::do_modal: 2\n");
    set_full_screen_mode(full_screen_);
    set_active(true);
    get_log().write(elapsed_seconds()).write(u" Form::do_modal: 3\n");
    if (main_menu_ != nullptr) {
        impl_->menu_manager().rebuild_if_dirty(*this);
    }

    std::vector<Form*> disabled;
    // Only an owned form disables others. Combo forms are skipped, and forms already disabled are
    // not recorded, so this loop will not re-enable what an outer loop disabled.
    if (owner_ != nullptr) {
        for (Form* f : forms()) {
            if (f != this && !f->impl_->combo() && IsWindowEnabled(f->window())) {
                EnableWindow(f->window(), FALSE);
                disabled.push_back(f);
            }
        }
    }
    MSG msg{};
    HWND hwnd = window();
    // The end of an outer form's loop that arrives in this one waits until
    // this loop is over, so that neither loop is lost.
    std::vector<HWND> outer_ends;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == FormImpl::kEndModal && msg.hwnd != hwnd) {
            outer_ends.push_back(msg.hwnd);
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        // The form's own end message is dispatched first, so its window still handles it before
        // the loop stops.
        if (msg.message == FormImpl::kEndModal) {
            break;
        }
        if (is_smartphone()) {
            continue;
        }
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            MSG ch{};
            LPARAM character = 0;
            // TranslateMessage has already posted the character, so it is taken off the queue here
            // and sent together with its key as one kPumpKey. Control characters are removed too
            // but count as 0: Return yields 13, below 32.
            if (PeekMessageW(&ch, msg.hwnd, WM_CHAR, WM_CHAR, PM_REMOVE) && ch.wParam >= 32) {
                character = static_cast<LPARAM>(ch.wParam);
            }
            // Sent after the normal dispatch, so the window procedure has seen the key message
            // before the form gets kPumpKey.
            SendMessageW(msg.hwnd, FormImpl::kPumpKey, msg.wParam, character);
        } else if (msg.message == WM_CHAR) {
            SendMessageW(msg.hwnd, FormImpl::kPumpKey, msg.wParam,
                         msg.wParam >= 32 ? static_cast<LPARAM>(msg.wParam) : 0);
        }
    }
    for (Form* f : disabled) {
        // A form may have been destroyed while the loop ran, so its pointer is checked before use.
        if (alive(f)) {
            EnableWindow(f->window(), TRUE);
        }
    }
    // Posted again only now, so the loop that owns the message can receive it; a loop in between
    // sets it aside in the same way.
    for (HWND outer : outer_ends) {
        PostMessageW(outer, FormImpl::kEndModal, 0, 0);
    }

    set_active(false);
    in_modal_loop_ = false;
    // Restored before the mode changes below, so that a placement they cause sees the right modal
    // form. The outermost loop leaves full-screen mode; an inner one returns to the previous
    // form's setting.
    g_modal = previous;
    if (previous == nullptr) {
        set_full_screen_mode(false);
    } else {
        previous->impl_->menu_manager().set_visible(true);
        previous->set_active(true);
        set_full_screen_mode(previous->full_screen_);
    }
}

// A form holds one main menu at a time; the present one must be unregistered before another joins.
void Form::register_menu_main(Control* control) {
    if (main_menu_ != nullptr) {
        gluck(u"Menu main is already exists", u"Form::register_menu_main");
    }
    main_menu_ = control;
    impl_->menu_manager().set_dirty();
}

void Form::unregister_menu_main(Control* control) {
    if (main_menu_ != control) {
        gluck(u"Menus do not match", u"Form::unregister_menu_main");
    }
    main_menu_ = nullptr;
    impl_->menu_manager().set_dirty();
}

void Form::register_menu_provider(MenuEntryProvider* provider) {
    menu_providers_.push_back(provider);
    // The stable sort keeps providers with equal keys in registration order. Keys are read only
    // here, so a key that changes later has no effect until the next registration.
    std::stable_sort(menu_providers_.begin(), menu_providers_.end(),
                     [](const MenuEntryProvider* a, const MenuEntryProvider* b) {
                         return a->sort_key() < b->sort_key();
                     });
    menus_changed();
}

void Form::unregister_menu_provider(MenuEntryProvider* provider) {
    std::erase(menu_providers_, provider);
    menus_changed();
}

void Form::menus_changed() {
    // Without a main menu there is nothing to refresh; register_menu_main() marks the menus dirty
    // itself, so providers that joined earlier are still picked up.
    if (main_menu_ != nullptr) {
        impl_->menu_manager().set_dirty();
        main_menu_->repaint();
    }
}

void Form::add_default_button(Control* button) {
    default_buttons_.push_back(button);
}

void Form::remove_default_button(Control* button) {
    // Removes every occurrence, so one call is enough even for a button added twice.
    std::erase(default_buttons_, button);
}

void Form::add_cancel_button(Control* button) {
    cancel_buttons_.push_back(button);
}

void Form::remove_cancel_button(Control* button) {
    std::erase(cancel_buttons_, button);
}

void Form::set_full_screen_mode(bool on) {
    if (on == g_full_screen) {
        return;
    }
    // Set before the messages go out, because place() reads the flag and must see the new mode.
    g_full_screen = on;
    // Iterates over a copy, since SendMessageW runs window procedures at once and a form created
    // there would grow the live list and invalidate its iterators.
    std::vector<Form*> list = forms();
    for (Form* f : list) {
        SendMessageW(f->window(), WM_SETTINGCHANGE, SPI_SETSIPINFO, 0);
    }
}

bool Form::full_screen_mode() {
    return g_full_screen;
}

const std::vector<Form*>& Form::live_forms() {
    return forms();
}

Form* Form::modal_form() {
    return g_modal;
}

}  // namespace tess::skin
