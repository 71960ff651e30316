// The device-specific part of a button: whether it is drawn (and hit) at
// all, whether it may take the focus, and what it does besides when the
// button's text, visibility, enabled or check state changes, when it is
// clicked and when the stylus acts on it. The button owns one and replaces
// it whenever its properties or its focusability change; the old one is
// destroyed first, so whatever it registered with the form is withdrawn
// before the next one registers.
//
// The virtual operations stand in their slot order after the destructor
// (the destroy slot); all do nothing here.
#pragma once

#include <windows.h>

#include <string>

#include "skin/controls/button/ClickRecord.h"

namespace tess::skin {

class ControlButtonBase;
class TopForm;

class ControlButtonImpl {
  public:
    ControlButtonImpl(ControlButtonBase& button, bool drawn, bool focusable);
    virtual ~ControlButtonImpl();
    ControlButtonImpl(const ControlButtonImpl&) = delete;
    ControlButtonImpl& operator=(const ControlButtonImpl&) = delete;

    virtual void on_text_changed(const std::u16string& text);
    virtual void on_visible_changed(bool visible);
    virtual void on_enabled_changed(bool enabled);
    virtual void on_checked_changed(int state);
    virtual void on_click(const ClickRecord& click);
    virtual void on_pointer_down(POINT point, int flags);
    virtual void on_pointer_move(POINT point, int flags);
    virtual void on_pointer_up(POINT point, int flags);

    ControlButtonBase& button() const { return button_; }
    bool drawn() const { return drawn_; }
    bool focusable() const { return focusable_; }

  protected:
    // The form that shows the button (through its panels); null for a
    // container without one.
    TopForm* top_form() const;
    // The form's window; null without one.
    HWND form_window() const;

  private:
    ControlButtonBase& button_;
    bool drawn_;
    bool focusable_;
};

}  // namespace tess::skin
