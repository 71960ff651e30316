/*
 * Keeps a platform edit window and a form field showing the same text. The field's calls go out as
 * window messages to edit_; what happens in the window comes back through handle_message, where
 * the edit window's own messages arrive by its WindowMap entry and the form window's WM_COMMAND by
 * the hook on the form. The two directions meet in on_form_command, which compares texts so that a
 * change that came from the field does not return to it as a new one. A null edit_ means that no
 * window could be made.
 */
#include "skin/controls/edit/ControlEditNativeImpl.h"

#include <string>

#include "common/log/Log.h"
#include "skin/controls/edit/ControlEdit.h"
#include "skin/format/DeviceClass.h"
#include "skin/forms/FormBase.h"
#include "skin/forms/FormImpl.h"
#include "skin/forms/KeyCodes.h"

namespace tess::skin {

namespace {

uintptr_t value_of(HWND hwnd) {
    return reinterpret_cast<uintptr_t>(hwnd);
}

// The buffer has one place more than the text for the terminating zero, which the returned count
// leaves out: "abc" takes a buffer of 4, gets 3 and is cut to 3. A failed call gives an empty
// text.
std::u16string window_text(HWND hwnd) {
    int length = GetWindowTextLengthW(hwnd);
    std::u16string text(static_cast<size_t>(length > 0 ? length : 0) + 1, u'\0');
    int got = GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return text;
}

// "ControlEditNativeImpl::WM_SETFOCUS hwnd=… old_hwnd=… par=…" and the
// same of WM_KILLFOCUS: the window, the other one and the other's parent.
void log_focus_move(const char16_t* message, HWND edit, const char16_t* other_key, HWND other) {
    get_log()
        .write(u"ControlEditNativeImpl::")
        .write(message)
        .write(u" hwnd=")
        .write(value_of(edit))
        .write(other_key)
        .write(value_of(other))
        .write(u" par=")
        .write(value_of(other != nullptr ? GetParent(other) : nullptr))
        .write(u"\n");
}

}  // namespace

// Stops at the first step that fails and leaves the later handles null, which is what the other
// methods test for.
ControlEditNativeImpl::ControlEditNativeImpl(ControlEdit& field) : EditImpl(false), field_(field) {
    TopForm* top = field.container().top_form();
    form_hwnd_ = top != nullptr ? top->window() : nullptr;
    if (form_hwnd_ == nullptr) {
        return;
    }
    // Without WS_VISIBLE the window stays hidden until set_visible(true). The 100 by 30 at the
    // origin holds until set_rect gives the field's place.
    edit_ = CreateWindowExW(0, u"edit", u"", WS_CHILD | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0,
                            0, 100, 30, form_hwnd_, nullptr, nullptr, nullptr);
    if (edit_ == nullptr) {
        return;
    }
    WindowMap::attach(edit_, this);
    // The cast gives null when the form window's handler is not a FormImpl. Then no hook is set,
    // and the EN_CHANGE notices, which go to the parent window, are not heard here.
    form_ = dynamic_cast<FormImpl*>(WindowMap::find(form_hwnd_));
    if (form_ != nullptr) {
        form_->add_hook(this);
    }
    get_log()
        .write(u"ControlEditNativeImpl::ControlEditNativeImpl hwnd=")
        .write(value_of(edit_))
        .write(u" form_hwnd=")
        .write(value_of(form_hwnd_))
        .write(u"\n");
}

ControlEditNativeImpl::~ControlEditNativeImpl() {
    // The form may have gone first, so form_ is only compared with what the map holds now, and
    // used only if it is still registered for that window.
    if (form_ != nullptr && WindowMap::find(form_hwnd_) == form_) {
        form_->remove_hook(this);
    }
    if (edit_ != nullptr) {
        // Detached first, because DestroyWindow sends messages to the window while it runs and
        // they must not reach an object being destroyed.
        WindowMap::detach(edit_);
        DestroyWindow(edit_);
    }
}

void ControlEditNativeImpl::set_input_mode(const std::u16string& mode) {
    if (edit_ == nullptr || !is_smartphone()) {
        return;
    }
    // A name other than these two leaves the window's mode as it is.
    if (mode == u"TextDefault") {
        SendMessageW(edit_, EM_SETINPUTMODE, 0, EIM_TEXT);
    } else if (mode == u"Numbers") {
        SendMessageW(edit_, EM_SETINPUTMODE, 0, EIM_NUMBERS);
    }
}

void ControlEditNativeImpl::set_text(const std::u16string& text) {
    if (edit_ != nullptr) {
        // The window answers with EN_CHANGE to the form; on_form_command drops it when the field
        // already holds this text.
        SetWindowTextW(edit_, text.c_str());
    }
}

bool ControlEditNativeImpl::focus() {
    if (edit_ != nullptr) {
        SetFocus(edit_);
    }
    return true;
}

void ControlEditNativeImpl::set_selection(int anchor, int caret) {
    if (edit_ != nullptr) {
        SendMessageW(edit_, EM_SETSEL, static_cast<WPARAM>(anchor), static_cast<LPARAM>(caret));
    }
}

void ControlEditNativeImpl::set_read_only(bool read_only) {
    if (edit_ != nullptr) {
        SendMessageW(edit_, EM_SETREADONLY, read_only ? TRUE : FALSE, 0);
    }
}

void ControlEditNativeImpl::set_visible(bool visible) {
    if (edit_ != nullptr) {
        ShowWindow(edit_, visible ? SW_SHOW : SW_HIDE);
    }
}

void ControlEditNativeImpl::on_focus_gained() {
    if (edit_ != nullptr) {
        // After a tap on the window itself the platform focus is already here, so it is not set a
        // second time.
        if (GetFocus() != edit_) {
            SetFocus(edit_);
        }
        // From 0 to -1 is the platform's way to select the whole text.
        SendMessageW(edit_, EM_SETSEL, 0, -1);
    }
}

void ControlEditNativeImpl::on_focus_lost() {
    // Gives the focus back to the form only while the edit window still has it; otherwise it would
    // be taken from the window that has just received it.
    if (form_hwnd_ != nullptr && GetFocus() == edit_) {
        SetFocus(form_hwnd_);
    }
}

void ControlEditNativeImpl::set_rect(POINT position, SIZE size) {
    if (edit_ != nullptr) {
        SetWindowPos(edit_, nullptr, position.x, position.y, size.cx, size.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
}

bool ControlEditNativeImpl::is_ours(HWND other) const {
    // The platform passes null when no window had or gets the focus; that counts as another
    // application.
    return other != nullptr && (other == form_hwnd_ || IsChild(form_hwnd_, other));
}

LRESULT ControlEditNativeImpl::handle_message(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam,
                                              bool&) {
    if (hwnd == edit_) {
        on_edit_message(msg, wparam);
    } else if (hwnd == form_hwnd_ && msg == WM_COMMAND) {
        on_form_command(wparam, lparam);
    }
    // The flag for default processing stays as the caller set it; this handler only listens in.
    return 0;
}

void ControlEditNativeImpl::on_edit_message(UINT msg, WPARAM wparam) {
    switch (msg) {
        case WM_KEYDOWN:
            field_.container().on_key_down(key_code(static_cast<UINT>(wparam)));
            break;
        case WM_KEYUP:
            field_.container().on_key_up(key_code(static_cast<UINT>(wparam)));
            break;
        case WM_SETFOCUS: {
            if (!is_smartphone()) {
                break;
            }
            HWND old = reinterpret_cast<HWND>(wparam);
            log_focus_move(u"WM_SETFOCUS", edit_, u" old_hwnd=", old);
            if (!is_ours(old)) {
                get_log().write(u"ControlEditNativeImpl::WM_SETFOCUS from another app\n");
                // The form becomes active again before its focus is looked at below.
                field_.container().set_active(true);
            } else {
                get_log().write(u"ControlEditNativeImpl::WM_SETFOCUS from us\n");
            }
            // SetFocus sends this message before it returns, so a focus that the field itself
            // asked for may pass here too; the check keeps it from being set again.
            if (field_.container().focused() != &field_) {
                field_.container().set_focus(&field_);
            }
            break;
        }
        case WM_KILLFOCUS: {
            if (!is_smartphone()) {
                break;
            }
            HWND next = reinterpret_cast<HWND>(wparam);
            log_focus_move(u"WM_KILLFOCUS", edit_, u" new_hwnd=", next);
            get_log().write(is_ours(next)
                                ? u"ControlEditNativeImpl::WM_KILLFOCUS to us\n"
                                : u"ControlEditNativeImpl::WM_KILLFOCUS to another app\n");
            break;
        }
        default:
            break;
    }
}

void ControlEditNativeImpl::on_form_command(WPARAM wparam, LPARAM lparam) {
    // The high word is the notice and lparam the window that sent it. Other edit windows on the
    // same form send EN_CHANGE as well, so the sender must match.
    if (HIWORD(wparam) != EN_CHANGE || reinterpret_cast<HWND>(lparam) != edit_) {
        return;
    }
    std::u16string text = window_text(edit_);
    if (text != field_.text()) {
        field_.take_native_text(text);
        get_log().write(u"ControlEditNativeImpl::on_en_change text=").write(text).write(u"\n");
    }
}

}  // namespace tess::skin
