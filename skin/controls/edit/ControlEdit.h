// A single-line text field. On a Pocket PC it draws and edits its text
// itself: a caret blinking on the control's timer, a selection made with
// the stylus (a double tap takes a word) and with the keys, the clipboard
// keys, and a text scrolled so that the caret stays in view. Every change
// of the text by editing is told to the container as a text change (16).
//
// Read only and the password character are the program's, not the skin's;
// the implementation object learns them when it is made, so a program sets
// them before it reloads the field's properties.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "skin/controls/edit/EditImpl.h"
#include "skin/forms/Control.h"

namespace tess::skin {

class ControlEdit : public Control {
  public:
    static constexpr double kBlinkSeconds = 0.05;

    ControlEdit(FormBase& container, const std::u16string& name,
                ConfigMode mode = ConfigMode::Form);
    ~ControlEdit() override;

    const std::u16string& text() const { return text_; }
    // The implementation object the properties made.
    EditImpl& impl() const { return *impl_; }
    int anchor() const { return anchor_; }
    int caret() const { return caret_; }
    bool read_only() const { return read_only_; }
    char16_t password_char() const { return password_char_; }
    int scroll() const { return scroll_; }
    bool caret_visible() const;

    void set_text(const std::u16string& text);
    void set_selection(int anchor, int caret);
    void set_read_only(bool read_only) { read_only_ = read_only; }
    void set_password_char(char16_t c) { password_char_ = c; }
    void set_input_mode(const std::u16string& mode) { input_mode_ = mode; }

    // The text a platform edit window over the field came to hold: it
    // becomes the field's, told as a text change.
    void take_native_text(const std::u16string& text);

    // The character boundary under a point of the form.
    int index_at(POINT point) const;

    // The editing primitives, as the keys and the menu use them.
    void delete_selection();
    void replace_selection(const std::u16string& inserted);
    void copy();
    void paste();

    // The clipboard menu at a point of the form: Cut, Copy, Paste, Delete
    // and Select All, each enabled when it can act; the chosen one runs.
    void open_clipboard_menu(POINT point);
    // Where the Apps key opens it: at the caret, halfway down the text box.
    POINT caret_point() const;

    bool consumes_activation() const override;
    void on_focus_gained() override;
    void on_focus_lost() override;
    void on_visible_changed(bool shown) override;
    void paint(ClipCanvas& canvas, POINT clip_origin, SIZE clip_size) override;
    bool hit_test(POINT point) const override;
    void on_pointer_moved(POINT point) override;
    void on_left_down(POINT point, bool double_click) override;
    void on_left_up(POINT point) override;
    void on_right_up(POINT point) override;
    bool on_text(const std::u16string& text) override;
    bool on_key_down(int code) override;
    void on_timer(int id) override;
    void set_rect(POINT position, SIZE size) override;
    void reload_properties() override;
    void describe(nlohmann::ordered_json& out, bool with_focus) const override;

  private:
    enum class Look { Normal, Disabled, Readonly };

    void read_properties();
    Look look() const;
    const FontRef& state_font() const;
    const Picture& state_picture(bool for_hit_test) const;
    std::u16string displayed() const;
    HWND owner_window() const;
    void request_input_panel(bool up) const;
    void reset_blink();
    // Moves the caret, and the anchor too unless `keep_anchor`.
    void move_caret(int position, bool keep_anchor);
    void text_changed();
    void paint_text(ClipCanvas& canvas);

    std::unique_ptr<EditImpl> impl_;
    Picture normal_, highlighted_, disabled_, readonly_, selection_, normal_focused_,
        highlighted_focused_;
    FontRef font_normal_, font_disabled_, font_readonly_;
    SkinColor color_normal_, color_disabled_, color_readonly_, color_selection_,
        color_selection_focused_;
    POINT press_point_{0, 0};
    std::u16string input_mode_;
    std::u16string text_;
    int anchor_ = 0;
    int caret_ = 0;
    int blink_counter_ = 0;
    int blink_period_ = 10;
    int caret_width_ = 0;
    POINT border_min_{0, 0};
    POINT border_max_{0, 0};
    bool selecting_ = false;
    bool read_only_ = false;
    int scroll_ = 0;
    std::vector<int> boundaries_;
    char16_t password_char_ = 0;
};

}  // namespace tess::skin
