/*
 * Keeps a label's text broken into lines and draws those lines over a background picture. The
 * constructor, set_text, set_rect and reload_properties all end their changes with layout_text,
 * which refills lines_ and text_extent_; painting, the preferred size and the description then
 * read these results. A new text, margin, font, width, wrap or auto-size flag therefore needs
 * layout_text before the next paint. Painting splits by whether there is exactly one line: one
 * line is aligned in its box as a whole, several are stacked by hand.
 */
#include "skin/controls/frame/ControlFrame.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "common/fonts/TextDrawing.h"
#include "common/images/DrawPicture.h"
#include "platform/device/Utf.h"
#include "skin/controls/button/NamedCodes.h"
#include "skin/controls/frame/WrapWalk.h"

namespace tess::skin {

namespace {

constexpr char16_t kEllipsis[] = u"\u2026";
constexpr int kCentre = 1;
constexpr int kBottom = 2;
constexpr int kTop = 0;

COLORREF colorref(const SkinColor& colour) {
    return RGB(colour.c[0], colour.c[1], colour.c[2]);
}

}  // namespace

ControlFrame::ControlFrame(FormBase& container, const std::u16string& name, ConfigMode mode)
    : Control(container, name, mode) {
    set_focusable(false);
    read_frame_properties();
    layout_text();
}

void ControlFrame::read_frame_properties() {
    border_min_ = get_point(u"BorderMin", POINT{0, 0});
    border_max_ = get_point(u"BorderMax", border_min_);
    // An absent or unknown alignment name becomes code 1, which for the vertical direction is
    // kCentre.
    h_alignment_ = parse_code(kHorizontalAlignments, get_string(u"HAlignment", u"")).value_or(1);
    v_alignment_ = parse_code(kVerticalAlignments, get_string(u"VAlignment", u"")).value_or(1);
    background_ = get_picture(u"Normal", Picture());
    font_ = get_font(u"Normal", FontRef());
    colour_normal_ = get_color(u"Normal", SkinColor{});
    colour_disabled_ = get_color(u"Disabled", SkinColor{});
    // The present text is its own fallback: a reload keeps what set_text stored unless the skin
    // names a text, which then replaces it.
    text_ = get_string(u"Text", text_);
    wrap_ = get_count(u"Wrap", 0) != 0;
    auto_size_ = get_count(u"AutoSize", 0) != 0;
    ellipsis_ = get_count(u"Ellipsis", 0) != 0;
}

int ControlFrame::available_width() const {
    return size().cx - border_min_.x - border_max_.x;
}

void ControlFrame::layout_text() {
    lines_.clear();
    if (wrap_) {
        lines_ = wrap_lines(text_, available_width(), line_break_, [this](std::u16string_view s) {
            return measureText(font_, std::u16string(s)).cx;
        });
    } else {
        lines_.push_back(text_);
    }
    // The extent starts as the margins alone and stays so without auto-size. With margins 2 and 4
    // and a widest line of 30, auto-size makes it 36 wide.
    SIZE extent{border_min_.x + border_max_.x, border_min_.y + border_max_.y};
    if (auto_size_) {
        int widest = 0;
        for (const std::u16string& line : lines_) {
            SIZE s = measureText(font_, line);
            widest = std::max(widest, static_cast<int>(s.cx));
            extent.cy += s.cy;
        }
        extent.cx += widest;
    }
    text_extent_ = extent;
}

void ControlFrame::set_text(const std::u16string& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    layout_text();
    repaint();
}

void ControlFrame::set_rect(POINT position, SIZE size) {
    // The base goes first because available_width reads the size it stores.
    Control::set_rect(position, size);
    layout_text();
}

SIZE ControlFrame::get_preferred_size() const {
    SIZE base = Control::get_preferred_size();
    return SIZE{std::max(base.cx, text_extent_.cx), std::max(base.cy, text_extent_.cy)};
}

void ControlFrame::reload_properties() {
    Control::reload_properties();
    read_frame_properties();
    layout_text();
    repaint();
}

bool ControlFrame::hit_test(POINT) const {
    return false;
}

void ControlFrame::paint(ClipCanvas& canvas, POINT, SIZE) {
    drawPicture(background_, canvas, position(), size());
    COLORREF colour = colorref(is_enabled() ? colour_normal_ : colour_disabled_);
    if (lines_.size() == 1) {
        paint_one_line(canvas, colour);
    } else {
        paint_lines(canvas, colour);
    }
}

void ControlFrame::paint_one_line(ClipCanvas& canvas, COLORREF colour) const {
    POINT at{position().x + border_min_.x, position().y + border_min_.y};
    SIZE room{available_width(), size().cy - border_min_.y - border_max_.y};
    // The box grows by m at both ends, so its middle stays put and the text gains room: in a
    // height of 40 with margins 2 and 6 it goes from 2..34 to 0..36, both centred on 18.
    if (v_alignment_ == kCentre) {
        // Centred between equal margins, whichever margin is the larger.
        int m = std::min(border_min_.y, border_max_.y);
        at.y -= m;
        room.cy += 2 * m;
    }
    auto draw = ellipsis_ ? &drawTextEllipsis : &drawText;
    draw(font_, canvas, colour, lines_.front(), at, room, h_alignment_, v_alignment_);
}

void ControlFrame::paint_lines(ClipCanvas& canvas, COLORREF colour) const {
    std::vector<int> heights;
    heights.reserve(lines_.size());
    int total = 0;
    for (const std::u16string& line : lines_) {
        heights.push_back(measureText(font_, line).cy);
        total += heights.back();
    }
    int height = size().cy;
    int top = border_min_.y;
    if (v_alignment_ == kCentre) {
        // A block taller than the room starts at the top margin, so its first lines stay in view.
        top += std::max(0, (height - border_min_.y - border_max_.y - total) / 2);
    } else if (v_alignment_ == kBottom) {
        top = height - border_max_.y - total;
    }
    canvas.pushClip(position(), size());
    auto draw = ellipsis_ ? &drawTextEllipsis : &drawText;
    for (size_t i = 0; i < lines_.size(); ++i) {
        POINT at{position().x + border_min_.x, position().y + top};
        SIZE room{available_width(), heights[i]};
        // The limit is the control's full height, so a line may reach into the bottom margin. In a
        // height of 54 with lines of 20 from the top, the third would end at 60 and is left out.
        if (top + heights[i] > height) {
            // The first line that would be cut tells that more follows.
            if (ellipsis_) {
                drawText(font_, canvas, colour, kEllipsis, at, room, h_alignment_, kTop);
            }
            // This leaves just the loop, so the clip pushed above is still popped.
            break;
        }
        draw(font_, canvas, colour, lines_[i], at, room, h_alignment_, kTop);
        top += heights[i];
    }
    canvas.popClip();
}

void ControlFrame::describe(nlohmann::ordered_json& out, bool) const {
    std::u16string joined;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0) {
            joined += u'\n';
        }
        joined += lines_[i];
    }
    out["text"] = platform::to_utf8(joined);
}

}  // namespace tess::skin
