// The container half of every form: the controls of one skin form in
// z-order, the keyboard focus moved in tab order, pointer, key, text and
// timer input routed to the right control, painting in z-order, layout by
// the controls' anchors when the container's rectangle changes, the skin's
// auto-controls, and the control events passed on to a listener.
//
// The top-level form is a FormBase; so is the container nested in a panel.
// It owns its auto-controls only; controls a program makes as members of
// its form leave the list themselves when destroyed. Focused, hovered and
// captured controls are always members of the list or null.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/fonts/ClipCanvas.h"
#include "common/images/Picture.h"
#include "skin/format/Properties.h"
#include "skin/forms/ConfigMode.h"
#include "skin/forms/EventHooks.h"
#include "skin/forms/PointerButton.h"
#include "skin/forms/TopForm.h"

namespace tess::skin {

class Control;

// What a focus movement did.
enum class FocusMove {
    None,     // nothing can take the focus; it is none now
    Moved,    // to the next (previous) control
    Wrapped,  // from the last (first) round to the first (last)
};

class FormBase : public EventHooks {
  public:
    // Reads the design size of the form `name` (in ConfigMode::Form with a
    // name). `top` may be null for a form built without a window; `listener`
    // may be null. The auto-controls come with create_auto_controls(), once
    // the object that derives from this one is complete.
    FormBase(TopForm* top, Properties* properties, const std::u16string& name, ConfigMode mode,
             EventHooks* listener);
    ~FormBase() override;  // 27: destroys the auto-controls

    virtual void set_focus(Control* control);                                   // 24
    virtual bool has_focus(const Control* control) const;                       // 25
    virtual void set_active(bool active);                                       // 26
    virtual void paint(ClipCanvas& canvas, POINT clip_origin, SIZE clip_size);  // 28
    virtual void set_rect(POINT origin, SIZE size);                             // 29
    virtual void reload();                                                      // 30
    virtual void on_pointer_moved(POINT point);                                 // 31
    virtual void end_hover();                                                   // 32
    virtual void on_left_down(POINT point, bool double_click);                  // 33
    virtual void on_left_up(POINT point);                                       // 34
    virtual void on_right_down(POINT point, bool double_click);                 // 35
    virtual void on_right_up(POINT point);                                      // 36
    virtual void on_middle_down(POINT point, bool double_click);                // 37
    virtual void on_middle_up(POINT point);                                     // 38
    virtual void on_pointer_event(POINT point, int value);                      // 39
    virtual bool on_text(const std::u16string& text);                           // 40
    virtual bool on_key_down(int code);                                         // 41
    virtual bool on_key_up(int code);                                           // 42
    virtual void on_timer(int id);                                              // 43

    // Creates the skin form's auto-controls, in order, each told it does not
    // want focus; class names the framework does not know are skipped.
    void create_auto_controls();

    // Called by every control's construction and destruction.
    void add_control(Control* control);
    void remove_control(Control* control);
    // Re-sorts the list by z-order, keeping the order of equal ones.
    void sort_controls();
    // The radio buttons made in this container, in creation order: a group
    // is the members of one container with one group name.
    void add_radio_button(Control* control);
    void remove_radio_button(Control* control);
    const std::vector<Control*>& radio_buttons() const { return radio_buttons_; }
    // Places one control by its anchors in the current rectangle.
    void anchor(Control& control) const;

    void set_visible(bool visible);
    void set_enabled(bool enabled);
    bool visible() const { return visible_; }
    bool enabled() const { return enabled_; }

    FocusMove move_focus(bool forward);
    // The topmost visible control whose hit test holds the point, or null.
    Control* control_at(POINT point) const;

    // Form-level getters in the container's naming.
    int get_form_count(const std::u16string& name, int fallback) const;
    POINT get_form_point(const std::u16string& name, POINT fallback) const;
    Picture get_form_picture(const std::u16string& name, const Picture& fallback) const;

    ConfigMode mode() const { return mode_; }
    Properties* properties() const { return properties_; }
    const std::u16string& container_name() const { return container_name_; }
    const std::u16string& kind_name() const { return kind_name_; }
    SIZE design_size() const { return design_size_; }
    SIZE size() const { return size_; }
    POINT origin() const { return origin_; }
    EventHooks* listener() const { return next_hooks(); }
    TopForm* top_form() const { return top_; }
    const std::vector<Control*>& controls() const { return controls_; }
    const std::vector<std::unique_ptr<Control>>& auto_controls() const { return auto_controls_; }
    Control* focused() const { return focused_; }
    bool active() const { return active_; }
    Control* hovered() const { return hovered_; }
    Control* captured() const { return captured_; }
    bool pressed(PointerButton button) const { return pressed_[index(button)]; }
    POINT last_point() const { return last_point_; }

  protected:
    // A derived container whose auto-controls need it whole (its top form,
    // its menus) destroys them first in its own destructor.
    void destroy_auto_controls();

  private:
    static size_t index(PointerButton b) { return static_cast<size_t>(b); }
    // A form of the skin: configured by a form name it has.
    bool skin_form() const;
    void read_design_size();
    void set_hover(Control* control);
    void button_down(PointerButton button, POINT point, bool double_click);
    void button_up(PointerButton button, POINT point);

    ConfigMode mode_;
    Properties* properties_;
    std::u16string container_name_;
    std::u16string kind_name_;
    SIZE design_size_{0, 0};
    SIZE size_{0, 0};
    POINT origin_{0, 0};
    bool visible_ = true;
    bool enabled_ = true;
    TopForm* top_;
    std::vector<Control*> controls_;
    std::vector<std::unique_ptr<Control>> auto_controls_;
    std::vector<Control*> radio_buttons_;
    Control* focused_ = nullptr;
    bool active_ = false;
    Control* hovered_ = nullptr;
    Control* captured_ = nullptr;
    std::array<bool, 3> pressed_{};
    POINT last_point_{0, 0};
};

}  // namespace tess::skin
