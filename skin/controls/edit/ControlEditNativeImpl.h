// The edit field of a Smartphone: a platform edit window placed over the
// field, because text entry there (multi-tap, input modes) belongs to the
// platform's edit box. The field only keeps its text in step: every
// EN_CHANGE of the window that brings another text becomes the field's
// text and a text change. Keys typed in the window still reach the form.
#pragma once

#include "skin/controls/edit/EditImpl.h"
#include "skin/forms/WindowMap.h"

namespace tess::skin {

class ControlEdit;
class FormImpl;

class ControlEditNativeImpl : public EditImpl, public WindowHandler {
  public:
    // The window is made hidden, as a child of the field's form window;
    // without a form window there is none and every operation does nothing.
    explicit ControlEditNativeImpl(ControlEdit& field);
    ~ControlEditNativeImpl() override;
    ControlEditNativeImpl(const ControlEditNativeImpl&) = delete;
    ControlEditNativeImpl& operator=(const ControlEditNativeImpl&) = delete;

    HWND window() const { return edit_; }

    void set_input_mode(const std::u16string& mode) override;
    void set_text(const std::u16string& text) override;
    bool focus() override;
    void set_selection(int anchor, int caret) override;
    void set_read_only(bool read_only) override;
    void set_visible(bool visible) override;
    void on_focus_gained() override;
    void on_focus_lost() override;
    void set_rect(POINT position, SIZE size) override;

    LRESULT handle_message(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam,
                           bool& default_processing) override;

  private:
    void on_edit_message(UINT msg, WPARAM wparam);
    void on_form_command(WPARAM wparam, LPARAM lparam);
    // Whether `other` is the form window or one of its children.
    bool is_ours(HWND other) const;

    ControlEdit& field_;
    HWND form_hwnd_ = nullptr;
    FormImpl* form_ = nullptr;
    HWND edit_ = nullptr;
};

}  // namespace tess::skin
