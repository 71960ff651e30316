// The text label of the skins ("Auto.Frame"): a background picture and a
// text, on one line or wrapped over several to the control's width, cut
// with "…" where it does not fit, and able to size itself to its text.
// It takes neither the focus nor the stylus: a tap on it reaches whatever
// lies behind.
//
// The text is broken into lines (WrapWalk) whenever the text, the width or
// the properties change, so painting only draws the lines it holds.
#pragma once

#include <string>
#include <vector>

#include "skin/forms/Control.h"

namespace tess::skin {

class ControlFrame : public Control {
  public:
    ControlFrame(FormBase& container, const std::u16string& name,
                 ConfigMode mode = ConfigMode::Form);

    // Stores a different text, lays it out and repaints.
    void set_text(const std::u16string& text);
    const std::u16string& text() const { return text_; }
    const std::vector<std::u16string>& lines() const { return lines_; }
    SIZE text_extent() const { return text_extent_; }

    void paint(ClipCanvas& canvas, POINT clip_origin, SIZE clip_size) override;
    bool hit_test(POINT point) const override;
    void set_rect(POINT position, SIZE size) override;
    SIZE get_preferred_size() const override;
    void reload_properties() override;
    // The text as laid out, its lines joined by "\n", under "text".
    void describe(nlohmann::ordered_json& out, bool with_focus) const override;

  private:
    void read_frame_properties();
    void layout_text();
    void paint_one_line(ClipCanvas& canvas, COLORREF colour) const;
    void paint_lines(ClipCanvas& canvas, COLORREF colour) const;
    // The width between the left and right margins.
    int available_width() const;

    POINT border_min_{0, 0};
    POINT border_max_{0, 0};
    Picture background_;
    FontRef font_;
    SkinColor colour_normal_{{0, 0, 0, 255}};
    SkinColor colour_disabled_{{0, 0, 0, 255}};
    std::u16string text_;
    int h_alignment_ = 1;
    int v_alignment_ = 1;
    SIZE text_extent_{0, 0};
    std::vector<std::u16string> lines_;
    // The two characters backslash and n, as skin texts write a line break.
    std::u16string line_break_ = u"\\n";
    bool wrap_ = false;
    bool auto_size_ = false;
    bool ellipsis_ = false;
};

}  // namespace tess::skin
