// The picture control of the skins ("Auto.Picture"): one picture, shrunk
// to fit and aligned inside the control's rectangle, never enlarged. It is
// a button underneath (so a program treats it like one) but draws none of
// a button's looks or caption, takes no focus and is never hit: a tap on
// it reaches whatever lies behind.
#pragma once

#include "skin/controls/button/ControlButton.h"

namespace tess::skin {

class ControlPicture : public ControlButton {
  public:
    ControlPicture(FormBase& container, const std::u16string& name,
                   ConfigMode mode = ConfigMode::Form);

    // Stores the picture and repaints; it survives a skin reload that has
    // no "Picture" of its own.
    void set_picture(const Picture& picture);
    const Picture& picture() const { return picture_; }
    int picture_h_alignment() const { return picture_h_alignment_; }
    int picture_v_alignment() const { return picture_v_alignment_; }

    void paint(ClipCanvas& canvas, POINT clip_origin, SIZE clip_size) override;
    bool hit_test(POINT point) const override;
    void reload_properties() override;
    // The picture's image name under "picture" (empty without one), and
    // none of a button's caption or pressed state, which it never shows.
    void describe(nlohmann::ordered_json& out, bool with_focus) const override;

  private:
    void read_picture_properties();

    Picture picture_;
    int picture_h_alignment_ = 1;
    int picture_v_alignment_ = 1;
};

}  // namespace tess::skin
