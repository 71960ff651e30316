/*
 * Turns a value from 0 to 1 into rectangles along the bar, and a stylus point back into a value.
 * Both directions use the same travel, the bar's length less the thumb's, so they have to change
 * together. paint combines fill_rect and thumb_rect with the pictures read from the skin, while
 * value_at undoes the placing of the thumb.
 */
#include "skin/controls/progressbar/ControlProgressBar.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "common/images/DrawPicture.h"

namespace tess::skin {

namespace {

int trunc(double v) {
    return static_cast<int>(v);
}

void draw(const Picture& picture, ClipCanvas& canvas, const BarRect& r) {
    drawPicture(picture, canvas, r.position, r.size);
}

}  // namespace

ControlProgressBar::ControlProgressBar(FormBase& container, const std::u16string& name,
                                       ConfigMode mode)
    : ControlSliderBase(container, name, mode) {
    // A virtual call made while the base is constructed cannot reach this class, so its own
    // properties are read here.
    read_progress_properties();
}

void ControlProgressBar::read_progress_properties() {
    orientation_ = get_count(u"Orientation", 3);
    progress_ = get_picture(u"Progress", Picture());
    track_length_ = get_length(u"TrackSize", 0);
}

void ControlProgressBar::reload_properties() {
    ControlSliderBase::reload_properties();
    read_progress_properties();
    repaint();
}

// Modes 1 and 2 start the fill where the thumb starts, so the two overlap: at 0.25, a bar at x 10,
// 100 long with a thumb of 20, gives a fill from 70 to 90 in mode 1. paint never asks for these
// two modes.
BarRect ControlProgressBar::fill_rect(int mode, double v) const {
    int x = position().x;
    int y = position().y;
    int w = size().cx;
    int h = size().cy;
    int k = track_length_;
    switch (mode) {
        case 0:
            return {{x, y}, {w, trunc((h - k) * v)}};
        case 1:
            return {{x + trunc((w - k) * (1 - v)), y}, {trunc((w - k) * v), h}};
        case 2:
            return {{x, y + trunc((h - k) * (1 - v))}, {w, trunc((h - k) * v)}};
        case 3:
            return {{x, y}, {trunc((w - k) * v), h}};
        default:
            return {};
    }
}

// The offset is cut to whole pixels exactly as in fill_rect, so in modes 0 and 3 the thumb begins
// right where the fill ends.
BarRect ControlProgressBar::thumb_rect() const {
    int x = position().x;
    int y = position().y;
    int w = size().cx;
    int h = size().cy;
    int k = track_length_;
    double v = value();
    switch (orientation_) {
        case 0:
            return {{x, y + trunc((h - k) * v)}, {w, k}};
        case 1:
            return {{x + trunc((w - k) * (1 - v)), y}, {k, h}};
        case 2:
            return {{x, y + trunc((h - k) * (1 - v))}, {w, k}};
        case 3:
            return {{x + trunc((w - k) * v), y}, {k, h}};
        default:
            return {};
    }
}

// Treats the point as the middle of the thumb, hence the half length taken off. From the left, a
// bar at x 10, 100 long with a thumb of 20, gives (30 - 10 - 10) / 80 = 0.125 for x 30.
double ControlProgressBar::value_at(POINT p) const {
    int x = position().x;
    int y = position().y;
    int w = size().cx;
    int h = size().cy;
    int k = track_length_;
    int half = k / 2;
    bool upright = orientation_ == 0 || orientation_ == 2;
    int d = upright ? h - k : w - k;
    // A thumb longer than the bar leaves no travel either.
    if (d <= 0) {
        return 0;
    }
    double v = 0;
    switch (orientation_) {
        case 0:
            v = static_cast<double>(p.y - half - y) / d;
            break;
        case 1:
            v = static_cast<double>(w - half - p.x + x) / d;
            break;
        case 2:
            v = static_cast<double>(h - half - p.y + y) / d;
            break;
        case 3:
            v = static_cast<double>(p.x - half - x) / d;
            break;
        default:
            return 0;
    }
    // Points within half a thumb of either end, or outside the bar, come out beyond the limits: x
    // 0 in the example above gives -0.25, which becomes 0.
    return std::clamp(v, 0.0, 1.0);
}

void ControlProgressBar::paint(ClipCanvas& canvas, POINT clip_origin, SIZE clip_size) {
    BarRect whole{position(), size()};
    double v = value();
    switch (orientation_) {
        case 2:
            // The fill lies under the whole bar; the background covers what
            // lies above the thumb.
            draw(progress_, canvas, whole);
            draw(background(), canvas, fill_rect(0, 1 - v));
            break;
        case 1:
            draw(progress_, canvas, whole);
            draw(background(), canvas, fill_rect(3, 1 - v));
            break;
        default:
            draw(background(), canvas, whole);
            draw(progress_, canvas, fill_rect(orientation_, v));
            break;
    }
    // The thumb is drawn after both pictures because it has to cover the seam between them.
    draw(is_enabled() ? track() : track_disabled(), canvas, thumb_rect());
    Control::paint(canvas, clip_origin, clip_size);
}

void ControlProgressBar::describe(nlohmann::ordered_json& out, bool) const {
    out["value"] = value();
    out["min"] = 0;
    out["max"] = 1;
    out["page"] = 0;
}

}  // namespace tess::skin
