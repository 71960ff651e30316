// A slider that fills from one side as its value grows, with a thumb
// ("Track") at the end of the fill. Orientation 0 grows from the top, 1
// from the right, 2 from the bottom, 3 (the default) from the left; the
// thumb's length along the bar ("TrackSize") is left out of the travel,
// so the thumb stays inside the bar at both ends.
#pragma once

#include "skin/controls/slider/ControlSliderBase.h"

namespace tess::skin {

// A rectangle as (position, size); empty is all zeros.
struct BarRect {
    POINT position{0, 0};
    SIZE size{0, 0};
    bool operator==(const BarRect& o) const {
        return position.x == o.position.x && position.y == o.position.y && size.cx == o.size.cx &&
               size.cy == o.size.cy;
    }
};

class ControlProgressBar : public ControlSliderBase {
  public:
    ControlProgressBar(FormBase& container, const std::u16string& name,
                       ConfigMode mode = ConfigMode::Form);

    void paint(ClipCanvas& canvas, POINT clip_origin, SIZE clip_size) override;
    void reload_properties() override;
    double value_at(POINT point) const override;
    // "value", "min" 0, "max" 1 and "page" 0.
    void describe(nlohmann::ordered_json& out, bool with_focus) const override;

    // The filled part for `value` as orientation `mode` fills it.
    BarRect fill_rect(int mode, double value) const;
    // The thumb at the stored value.
    BarRect thumb_rect() const;

    int orientation() const { return orientation_; }
    int track_length() const { return track_length_; }
    const Picture& progress() const { return progress_; }

  private:
    void read_progress_properties();

    Picture progress_;
    int orientation_ = 3;
    int track_length_ = 0;
};

}  // namespace tess::skin
