/*
 * Joins one native window to its Form: handle_message() lets the hooks look first, then turns
 * window messages into calls on the form, and clears default_processing where the system's own
 * handling must not follow. press(), release() and on_capture_changed() share pressed_ and
 * last_point_, so that a held button is also released when the capture is lost. Drawing collects a
 * dirty rectangle, from which paint() brings a kept bitmap up to date before copying it to the
 * window. Closing posts kEndModal and leaves the window to be destroyed with this object.
 */
#include "skin/forms/FormImpl.h"

#include <algorithm>

#include "common/fonts/ClipCanvas.h"
#include "common/fonts/HDCSelector.h"
#include "common/images/DrawPicture.h"
#include "common/log/Gluck.h"
#include "common/log/Log.h"
#include "common/log/Registry.h"
#include "skin/application/Application.h"
#include "skin/format/DeviceClass.h"
#include "skin/forms/Control.h"
#include "skin/forms/DescribeProtocol.h"
#include "skin/forms/Form.h"
#include "skin/forms/FormDescription.h"
#include "skin/forms/KeyCodes.h"

namespace tess::skin {

namespace {

constexpr const char16_t* kOlmoKey = u"HKEY_CURRENT_USER\\Software\\OLMO";
// With flicker_ on, paint() fills the window with this colour before drawing, so each repainted
// area flashes.
constexpr COLORREF kFlickerFill = RGB(255, 0, 255);
constexpr COLORREF kNewBufferFill = RGB(0, 255, 255);

POINT point_of(LPARAM lparam) {
    // The macros keep the sign: with the mouse captured, a point left of the client area has a
    // negative x, and LOWORD would turn -5 into 65531.
    return POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
}

void fill(HDC dc, const RECT& area, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

const std::u16string& class_name() {
    Application* app = Application::current();
    if (app == nullptr) {
        gluck(u"no Application before the first form", u"FormImpl::FormImpl");
    }
    return app->class_name();
}

void register_class(HINSTANCE instance, const std::u16string& name) {
    WNDCLASSW wc{};
    if (GetClassInfoW(instance, name.c_str(), &wc)) {
        return;
    }
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = instance;
    wc.lpszClassName = name.c_str();
    RegisterClassW(&wc);
}

}  // namespace

FormImpl::FormImpl(Form& form, Form* owner, bool combo, bool visible)
    : form_(form), owner_(owner), menu_manager_(make_menu_manager()), combo_(combo) {
    const std::u16string& name = class_name();
    HINSTANCE instance = Application::current()->instance();
    register_class(instance, name);
    DWORD value = 0;
    flicker_ = get_dword(kOlmoKey, u"Flicker", value) && value != 0;
    DWORD style = owner != nullptr ? WS_POPUP : (is_smartphone() ? 0 : WS_SYSMENU);
    if (visible) {
        style |= WS_VISIBLE;
    }
    style |= WS_CLIPCHILDREN;
    HWND parent = owner != nullptr ? owner->window() : nullptr;
    hwnd_ = CreateWindowExW(0, name.c_str(), u"Loading...", style, CW_USEDEFAULT, 0, CW_USEDEFAULT,
                            0, parent, nullptr, instance, nullptr);
    UpdateWindow(hwnd_);
    // Attached only now, so messages sent during creation and the first UpdateWindow() go to the
    // class's DefWindowProcW and not to handle_message(), which needs hwnd_ to be set.
    WindowMap::attach(hwnd_, this);
}

FormImpl::~FormImpl() {
    // Detached first, so the messages DestroyWindow() sends do not come back into an object being
    // taken apart. The window may be gone already, hence the IsWindow() test.
    WindowMap::detach(hwnd_);
    if (IsWindow(hwnd_)) {
        DestroyWindow(hwnd_);
    }
    drop_back_buffer();
    ok_buttons_.clear();
    command_lines_.clear();
    menu_manager_.reset();
}

// Adds to what is already waiting and invalidates the combined rectangle. The back buffer stays,
// so the next paint() redraws that part alone.
void FormImpl::invalidate(POINT origin, SIZE size) {
    dirty_.add(origin, size);
    RECT r = dirty_.rect();
    InvalidateRect(hwnd_, &r, FALSE);
}

void FormImpl::invalidate_all() {
    dirty_.clear();
    dirty_.add(POINT{0, 0}, form_.size());
    drop_back_buffer();
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void FormImpl::drop_back_buffer() {
    if (back_buffer_ != nullptr) {
        DeleteObject(back_buffer_);
        back_buffer_ = nullptr;
    }
}

void FormImpl::register_button_ok(Control* control) {
    ok_buttons_.push_back(control);
    get_log().write(u"FormImpl::register_button_ok size=").write(ok_buttons_.size()).write(u"\n");
    // The done button is shown with the first registration and hidden when the last is withdrawn;
    // a control registered twice has to be withdrawn twice.
    if (ok_buttons_.size() == 1) {
        SHDoneButton(hwnd_, SHDB_SHOW);
    }
}

void FormImpl::unregister_button_ok(Control* control) {
    auto it = std::find(ok_buttons_.begin(), ok_buttons_.end(), control);
    if (it == ok_buttons_.end()) {
        return;
    }
    ok_buttons_.erase(it);
    get_log().write(u"FormImpl::register_button_ok size=").write(ok_buttons_.size()).write(u"\n");
    if (ok_buttons_.empty()) {
        SHDoneButton(hwnd_, SHDB_HIDE);
    }
}

void FormImpl::set_focus_if_activated() {
    get_log().write(u"FormImpl::set_focus_if_activated\n");
    SetFocus(hwnd_);
}

bool FormImpl::request_input_panel(bool up) {
    if (is_smartphone()) {
        return is_smartphone();
    }
    return SHSipPreference(hwnd_, up ? SIP_UP : SIP_DOWN) != FALSE;
}

void FormImpl::close() {
    if (combo_) {
        // Losing the capture brings WM_CAPTURECHANGED, and on_capture_changed() sends the
        // WM_CLOSE, so a combo form closes by the same path as when another window takes the
        // capture.
        ReleaseCapture();
        return;
    }
    get_log().write(u"Form WM_CLOSE sent\n");
    SendMessageW(hwnd_, WM_CLOSE, 0, 0);
}

bool FormImpl::mark(int number) const {
    return number >= 1 && number <= 4 && marks_[static_cast<size_t>(number - 1)];
}

void FormImpl::set_mark(int number, bool on) {
    if (number >= 1 && number <= 4) {
        marks_[static_cast<size_t>(number - 1)] = on;
    }
}

void FormImpl::add_hook(WindowHandler* hook) {
    hooks_.push_back(hook);
}

void FormImpl::remove_hook(WindowHandler* hook) {
    std::erase(hooks_, hook);
}

LRESULT FormImpl::handle_message(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam,
                                 bool& default_processing) {
    // Copied: a hook may remove itself, or another, on the way.
    for (WindowHandler* hook : std::vector<WindowHandler*>(hooks_)) {
        // A hook that an earlier one removed is still in the copy, so it is looked up again before
        // the call; one added meanwhile waits for the next message.
        if (std::find(hooks_.begin(), hooks_.end(), hook) == hooks_.end()) {
            continue;
        }
        LRESULT answer = hook->handle_message(hwnd, msg, wparam, lparam, default_processing);
        if (!default_processing) {
            return answer;
        }
    }
    LRESULT result = 0;
    static const UINT describe = RegisterWindowMessageW(kDescribeMessage);
    // Registration returns 0 on failure, which is also the number of WM_NULL; the second test
    // keeps such a message from being taken for a request.
    if (msg == describe && describe != 0) {
        send_description(reinterpret_cast<HWND>(wparam));
        default_processing = false;
        return 0;
    }
    bool smartphone = is_smartphone();
    switch (msg) {
        case WM_SIZE:
            // Minimising reports a size of zero, which would lay the controls out in an empty
            // rectangle.
            if (wparam != SIZE_MINIMIZED) {
                form_.set_rect(POINT{0, 0}, SIZE{LOWORD(lparam), HIWORD(lparam)});
                invalidate_all();
            }
            break;
        case WM_ACTIVATE:
            on_activate(wparam, default_processing);
            break;
        case WM_SETFOCUS:
            if (smartphone) {
                log_focus_change(u"WM_SETFOCUS hwnd=", u" old_hwnd=", u"WM_SETFOCUS from us",
                                 u"WM_SETFOCUS from another app", wparam);
            }
            default_processing = false;
            break;
        case WM_KILLFOCUS:
            if (smartphone) {
                log_focus_change(u"WM_KILLFOCUS hwnd=", u" new_hwnd=", u"WM_KILLFOCUS to us",
                                 u"WM_KILLFOCUS to another app", wparam);
            }
            break;
        case WM_PAINT:
            paint();
            default_processing = false;
            break;
        case WM_CLOSE:
            on_close();
            default_processing = false;
            break;
        case WM_ERASEBKGND:
            // Claims the background is erased, so nothing blanks the window before paint() covers
            // it.
            result = 1;
            default_processing = false;
            break;
        case WM_SETTINGCHANGE:
            if (wparam == 0x3002 || wparam == SPI_SETWORKAREA) {
                std::u16string name = u"#ScreenResolution#";
                form_.perform_by_name(nullptr, name);
                form_.place();
            } else if (wparam == SPI_SETSIPINFO) {
                form_.place();
            }
            break;
        case WM_COPYDATA: {
            const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
            if (data != nullptr && data->dwData == 0) {
                const auto* text = static_cast<const char16_t*>(data->lpData);
                // cbData counts bytes, so 10 bytes give 5 units. The sender's memory is valid only
                // during this message; the text is therefore copied and run later from
                // kCommandLine, and the sender does not wait for it.
                size_t units = data->cbData / 2;
                command_lines_.emplace_back(text != nullptr ? text : u"",
                                            text != nullptr ? units : 0);
                PostMessageW(hwnd_, kCommandLine, 0, 0);
                result = TRUE;
            }
            default_processing = false;
            break;
        }
        case kCommandLine:
            if (!command_lines_.empty()) {
                // Taken off the queue before it runs, so a kCommandLine handled while the form is
                // still working on this text gets the next one. Each posted message runs one text,
                // in order of arrival.
                std::u16string text = std::move(command_lines_.front());
                command_lines_.pop_front();
                form_.on_command_line(text);
            }
            default_processing = false;
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (smartphone) {
                form_.on_key_down(key_code(static_cast<UINT>(wparam)));
            }
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            form_.on_key_up(key_code(static_cast<UINT>(wparam)));
            break;
        case WM_CHAR:
            if (smartphone && wparam >= 32) {
                form_.on_text(std::u16string(1, static_cast<char16_t>(wparam)));
            }
            break;
        case kPumpKey:
            if (!smartphone) {
                bool handled =
                    lparam != 0 && form_.on_text(std::u16string(1, static_cast<char16_t>(lparam)));
                // The character has the first chance; the key code is used only if there is no
                // character or no control took it, so one stroke does not act twice.
                if (!handled) {
                    form_.on_key_down(key_code(static_cast<UINT>(wparam)));
                }
            }
            default_processing = false;
            break;
        case WM_IME_COMPOSITION:
            // Default handling would send the finished text again as character messages, so it is
            // held back for the whole message.
            if (lparam & GCS_RESULTSTR) {
                form_.on_text(composition_result());
            }
            result = 1;
            default_processing = false;
            break;
        case WM_MOUSEMOVE:
            form_.on_pointer_moved(point_of(lparam));
            default_processing = false;
            break;
        case WM_LBUTTONDOWN:
            if (!held_for_context(point_of(lparam))) {
                press(PointerButton::Left, point_of(lparam), false);
            }
            default_processing = false;
            break;
        case WM_LBUTTONDBLCLK:
            press(PointerButton::Left, point_of(lparam), true);
            default_processing = false;
            break;
        case WM_LBUTTONUP:
            release(PointerButton::Left, point_of(lparam));
            default_processing = false;
            break;
        case WM_CAPTURECHANGED:
            on_capture_changed(reinterpret_cast<HWND>(lparam));
            break;
        case WM_COMMAND:
            if (LOWORD(wparam) == IDOK) {
                on_ok_command();
            }
            menu_manager_->on_command(form_, LOWORD(wparam));
            break;
        case WM_INITMENUPOPUP:
            menu_manager_->on_init_popup(form_, reinterpret_cast<HMENU>(wparam), LOWORD(lparam));
            break;
        case WM_HOTKEY:
            menu_manager_->on_hotkey(form_, wparam, lparam);
            break;
        case WM_TIMER:
            form_.on_timer(static_cast<int>(wparam));
            default_processing = false;
            break;
        default:
            break;
    }
    if (form_.main_menu() != nullptr) {
        menu_manager_->rebuild_if_dirty(form_);
    }
    return result;
}

std::u16string FormImpl::composition_result() const {
    HIMC context = ImmGetContext(hwnd_);
    std::u16string text;
    // The first call asks for the length in bytes; a negative answer is an error code and leaves
    // the text empty. The second call's answer is taken as the final length.
    LONG bytes = ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
    if (bytes > 0) {
        text.resize(static_cast<size_t>(bytes) / 2);
        LONG got = ImmGetCompositionStringW(context, GCS_RESULTSTR, text.data(),
                                            static_cast<DWORD>(text.size() * 2));
        text.resize(got > 0 ? static_cast<size_t>(got) / 2 : 0);
    }
    ImmReleaseContext(hwnd_, context);
    return text;
}

void FormImpl::on_activate(WPARAM wparam, bool& default_processing) {
    bool active = LOWORD(wparam) != WA_INACTIVE;
    if (active) {
        form_.on_activated();
    } else {
        form_.on_deactivated();
    }
    // On a smartphone set_active() is not called from here, and activation only withholds default
    // processing when the focused control asks for it. Elsewhere the form is placed again and the
    // menu shown, unless the form is hidden or full screen.
    if (!is_smartphone()) {
        form_.set_active(active);
        if (active) {
            form_.place();
            if (IsWindowVisible(hwnd_) && !form_.full_screen()) {
                menu_manager_->set_visible(true);
            }
        }
    } else if (active && form_.focused() != nullptr && form_.focused()->consumes_activation()) {
        default_processing = false;
    }
}

void FormImpl::log_focus_change(const char16_t* label, const char16_t* other_label,
                                const char16_t* to_us, const char16_t* to_other, WPARAM other) {
    HWND other_window = reinterpret_cast<HWND>(other);
    HWND parent = GetParent(other_window);
    get_log()
        .write(label)
        .write(reinterpret_cast<uintptr_t>(hwnd_))
        .write(other_label)
        .write(reinterpret_cast<uintptr_t>(other_window))
        .write(u" par=")
        .write(reinterpret_cast<uintptr_t>(parent))
        .write(u"\n");
    get_log().write(parent == hwnd_ ? to_us : to_other).write(u"\n");
}

void FormImpl::on_close() {
    get_log().write(GetTickCount()).write(u" WM_CLOSE received\n");
    if (combo_) {
        SetFocus(owner_ != nullptr ? owner_->window() : nullptr);
        PostMessageW(hwnd_, kEndModal, 0, 0);
        return;
    }
    if (form_.may_close()) {
        PostMessageW(hwnd_, kEndModal, 0, 0);
        if (HWND parent = GetParent(hwnd_)) {
            // Comes before hiding: if the active window vanished first, the system would choose
            // the next one itself, possibly from another program.
            SetForegroundWindow(parent);
        }
        ShowWindow(hwnd_, SW_HIDE);
    }
}

bool FormImpl::held_for_context(POINT point) {
    Control* control = form_.control_at(point);
    if (control == nullptr || !control->gestures()) {
        return false;
    }
    SHRGINFO info{};
    info.cbSize = 20;  // the record's size on the device
    info.hwndClient = hwnd_;
    info.ptDown = point;
    info.dwFlags = SHRG_RETURNCMD;
    // Waits to see whether the stylus is held in place. After a hold the form gets its right click
    // directly, without press(), so pressed_ stays clear and the later WM_LBUTTONUP sends no left
    // release to the form.
    if (SHRecognizeGesture(&info) != GN_CONTEXTMENU) {
        return false;
    }
    form_.on_right_down(point, false);
    form_.on_right_up(point);
    return true;
}

void FormImpl::press(PointerButton button, POINT point, bool double_click) {
    bool any = pressed_[0] || pressed_[1] || pressed_[2];
    if (!any && !combo_) {
        SetCapture(hwnd_);
    }
    // If the capture is lost before release() records a point, on_capture_changed() reports the
    // release at (-1, -1), outside the client area, and not where the button went down.
    last_point_ = POINT{-1, -1};
    pressed_[index(button)] = true;
    double_click_[index(button)] = double_click;
    if (combo_) {
        POINT screen = point;
        ClientToScreen(hwnd_, &screen);
        RECT window{};
        GetWindowRect(hwnd_, &window);
        // Compared in screen coordinates, with right and bottom already outside: for a right edge
        // at 200, x 199 is in and 200 is out. A press outside closes the combo form and is not
        // passed on.
        if (screen.x < window.left || screen.x >= window.right || screen.y < window.top ||
            screen.y >= window.bottom) {
            close();
            return;
        }
    }
    send_button_down(form_, button, point, double_click);
}

void FormImpl::release(PointerButton button, POINT point) {
    if (!combo_) {
        // ReleaseCapture() sends WM_CAPTURECHANGED before it returns. on_capture_changed() then
        // clears pressed_ and sends the release at last_point_, so the point must be stored first,
        // and the test at the end finds nothing left to send. With another button still down the
        // capture stays, and that test sends the release itself, as it does for combo forms.
        last_point_ = point;
        bool others = false;
        for (PointerButton b : kPointerButtons) {
            others = others || (b != button && pressed_[index(b)]);
        }
        if (!others) {
            ReleaseCapture();
        }
    }
    if (pressed_[index(button)]) {
        pressed_[index(button)] = false;
        send_button_up(form_, button, point);
    }
}

void FormImpl::on_capture_changed(HWND new_capture) {
    get_log().write(u"WM_CAPTURECHANGED\n");
    for (PointerButton b : kPointerButtons) {
        if (pressed_[index(b)]) {
            // Cleared before the call, so a handler that causes another capture change does not
            // release the button twice.
            pressed_[index(b)] = false;
            send_button_up(form_, b, last_point_);
        }
    }
    if (combo_ && new_capture != hwnd_) {
        get_log().write(u"ComboForm WM_CLOSE sent\n");
        SendMessageW(hwnd_, WM_CLOSE, 0, 0);
    }
}

void FormImpl::on_ok_command() {
    get_log().write(u"FormImpl::window_proc WM_COMMAND IDOK\n");
    for (Control* button : ok_buttons_) {
        if (button->is_enabled() && button->is_visible()) {
            get_log().write(u"Button found!!!\n");
            POINT centre{button->position().x + button->size().cx / 2,
                         button->position().y + button->size().cy / 2};
            // Sent straight to the control at its centre, past the form's hover, focus and
            // capture: at (10, 20) with size 60 by 24 the point is (40, 32). The loop ends after
            // that, as the click may change ok_buttons_.
            button->on_left_down(centre, false);
            button->on_left_up(centre);
            break;
        }
    }
}

void FormImpl::send_description(HWND asker) {
    if (!IsWindow(asker)) {
        return;
    }
    std::string json =
        describe_form(form_).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    COPYDATASTRUCT copy{};
    copy.dwData = kDescriptionData;
    copy.cbData = static_cast<DWORD>(json.size());
    copy.lpData = json.data();
    // Sent, not posted: the data has to stay valid while the asker reads it, and json lives only
    // until this function returns. cbData leaves out the terminating null.
    SendMessageW(asker, WM_COPYDATA, reinterpret_cast<WPARAM>(hwnd_),
                 reinterpret_cast<LPARAM>(&copy));
}

void FormImpl::draw(HDC dc, const RECT& area) {
    POINT origin{area.left, area.top};
    SIZE size{area.right - area.left, area.bottom - area.top};
    ClipCanvas canvas(dc, origin, size);
    drawPicture(form_.background(), canvas, POINT{0, 0}, form_.size());
    form_.paint(canvas, origin, size);
}

void FormImpl::paint() {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT client{};
    GetClientRect(hwnd_, &client);
    if (dc != nullptr && flicker_) {
        // Straight onto the window: the bounding box of the client area
        // and the dirty rectangle.
        RECT area = client;
        if (!dirty_.empty()) {
            RECT d = dirty_.rect();
            area = RECT{std::min(area.left, d.left), std::min(area.top, d.top),
                        std::max(area.right, d.right), std::max(area.bottom, d.bottom)};
        }
        fill(dc, area, kFlickerFill);
        draw(dc, area);
        dirty_.clear();
    } else if (dc != nullptr) {
        bool fresh = back_buffer_ == nullptr;
        if (fresh) {
            back_buffer_ = CreateCompatibleBitmap(dc, client.right, client.bottom);
            // A new bitmap holds nothing useful, so the whole form is drawn, whatever was marked
            // before.
            dirty_.clear();
            dirty_.add(POINT{0, 0}, form_.size());
        }
        HDCSelector buffer(dc, back_buffer_);
        if (fresh) {
            fill(buffer.dc(), client, kNewBufferFill);
        }
        // With nothing dirty, as when another window uncovers this one, the copy from the kept
        // bitmap is enough and no control paints.
        if (!dirty_.empty()) {
            draw(buffer.dc(), dirty_.rect());
            dirty_.clear();
        }
        BitBlt(dc, 0, 0, client.right, client.bottom, buffer.dc(), 0, 0, SRCCOPY);
    }
    EndPaint(hwnd_, &ps);
}

}  // namespace tess::skin
