// The base of every element drawn on a form: a rectangle owned by a
// container, configured from the skin by name, that receives pointer, key,
// text and timer input from its container, paints itself, and reports
// through the event hooks, which travel to the container by default.
//
// The container applies its rules (disabled controls get no input, capture,
// hover, focus) in one dispatch and then calls the hooks below; a control
// overrides single hooks. Virtual operations stand in their slot order
// after the 24 event hooks; the destructor is the destroy slot and leaves
// the container. A control must not outlive its container.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "common/fonts/ClipCanvas.h"
#include "common/fonts/FontRef.h"
#include "common/images/Picture.h"
#include "skin/format/SkinColor.h"
#include "skin/forms/Anchor.h"
#include "skin/forms/ConfigMode.h"
#include "skin/forms/EventHooks.h"

namespace tess::skin {

class FormBase;

class Control : public EventHooks {
  public:
    // Reads the common properties (unless unconfigured) and joins the
    // container's z-ordered list, anchored. In ConfigMode::Kind `name` is a
    // kind name.
    Control(FormBase& container, const std::u16string& name, ConfigMode mode = ConfigMode::Form);
    ~Control() override;  // 24: leaves the container

    // 21 ends here instead of travelling on.
    int on_event21(Control* sender, EventArg arg) override;

    virtual void set_zorder(int zorder);                                        // 25
    virtual void set_focusable(bool focusable);                                 // 26
    virtual bool is_focusable() const;                                          // 27
    virtual bool consumes_activation() const;                                   // 28
    virtual void on_focus_gained();                                             // 29
    virtual void on_focus_lost();                                               // 30
    virtual void on_visible_changed(bool shown);                                // 31
    virtual void set_gestures(bool gestures);                                   // 32
    virtual bool gestures() const;                                              // 33
    virtual void on_enabled_changed(bool enabled);                              // 34
    virtual void paint(ClipCanvas& canvas, POINT clip_origin, SIZE clip_size);  // 35
    virtual HCURSOR cursor() const;                                             // 36
    virtual bool hit_test(POINT point) const;                                   // 37
    virtual void on_pointer_entered();                                          // 38
    virtual void on_pointer_moved(POINT point);                                 // 39
    virtual void on_pointer_left();                                             // 40
    virtual void on_left_down(POINT point, bool double_click);                  // 41
    virtual void on_left_up(POINT point);                                       // 42
    virtual void on_right_down(POINT point, bool double_click);                 // 43
    virtual void on_right_up(POINT point);                                      // 44
    virtual void on_middle_down(POINT point, bool double_click);                // 45
    virtual void on_middle_up(POINT point);                                     // 46
    virtual void on_pointer_event(POINT point, int value);                      // 47
    virtual bool on_text(const std::u16string& text);                           // 48
    virtual bool on_key_down(int code);                                         // 49
    virtual bool on_key_up(int code);                                           // 50
    virtual void on_timer(int id);                                              // 51
    virtual void dispatch_timer(int id);                                        // 52
    virtual void set_rect(POINT position, SIZE size);                           // 53
    virtual SIZE get_preferred_size() const;                                    // 54
    virtual void reload_properties();                                           // 55
    virtual int reserved();                                                     // 56

    // The framework's own, after the slots: what the control adds to its
    // description for scripts and screen readers (a caption, a check state,
    // a value, nested controls). The common fields are written already.
    virtual void describe(nlohmann::ordered_json& out, bool with_focus) const;

    // Property getters in the control's own naming; an unconfigured
    // control gets the defaults.
    SkinColor get_color(const std::u16string& name, SkinColor fallback) const;
    std::u16string get_string(const std::u16string& name, const std::u16string& fallback) const;
    int get_length(const std::u16string& name, int fallback) const;
    int get_count(const std::u16string& name, int fallback) const;
    POINT get_point(const std::u16string& name, POINT fallback) const;
    HCURSOR get_cursor(const std::u16string& name, HCURSOR fallback) const;
    Picture get_picture(const std::u16string& name, const Picture& fallback) const;
    FontRef get_font(const std::u16string& name, const FontRef& fallback) const;
    // A text key through the interface language of the container's skin.
    std::u16string translate(const std::u16string& text) const;

    // Own flag and the container's.
    bool is_visible() const;
    bool is_enabled() const;
    bool visible_flag() const { return visible_; }
    bool enabled_flag() const { return enabled_; }
    void set_visible(bool visible);
    void set_enabled(bool enabled);

    void request_focus();
    // The container is active and this is its focused control.
    bool has_focus() const;
    bool pointer_over() const;

    // Replaces the running timer; `seconds` truncated to milliseconds.
    void start_timer(double seconds);
    void stop_timer();
    int timer_id() const { return timer_id_; }

    // Adds the rectangle to the top form's area to redraw, when visible.
    void repaint();

    FormBase& container() const { return container_; }
    ConfigMode mode() const { return mode_; }
    const std::u16string& control_name() const { return control_name_; }
    const std::u16string& kind_name() const { return kind_name_; }
    int zorder() const { return zorder_; }
    int tab_order() const { return tab_order_; }
    Anchor anchor_x() const { return anchor_x_; }
    Anchor anchor_y() const { return anchor_y_; }
    POINT position() const { return position_; }
    SIZE size() const { return size_; }
    POINT skin_position() const { return skin_position_; }
    SIZE skin_size() const { return skin_size_; }
    const Picture& focus_picture() const { return focus_; }
    // Grows with every control made in the process: sorts by creation.
    uint64_t creation_serial() const { return serial_; }

  protected:
    // Guards for properties a control does not support: a skin that sets
    // one gets the "Unsupported" message box naming it, and the value is
    // ignored.
    void reject_count_property(const std::u16string& name) const;
    void reject_string_property(const std::u16string& name) const;

  private:
    void read_common_properties();
    // The rectangle into the top form's area to redraw, visible or not
    // (what a control leaves must be redrawn too).
    void invalidate_area() const;
    void report_unsupported(const std::u16string& kind, const std::u16string& name) const;
    template <class T, class Getter>
    T read(Getter getter, const std::u16string& name, const T& fallback) const;
    // (form, control) for the getters.
    const std::u16string& form_key() const;
    const std::u16string& control_key() const;

    ConfigMode mode_;
    FormBase& container_;
    std::u16string control_name_;
    std::u16string kind_name_;
    HCURSOR cursor_ = nullptr;
    int zorder_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    bool wants_focus_ = true;
    Anchor anchor_x_ = Anchor::MinSide;
    Anchor anchor_y_ = Anchor::MinSide;
    POINT position_{0, 0};
    SIZE size_{0, 0};
    POINT skin_position_{0, 0};
    SIZE skin_size_{0, 0};
    Picture focus_;
    int timer_id_ = 0;
    int tab_order_ = 0;
    bool gestures_ = false;
    uint64_t serial_;
};

}  // namespace tess::skin
