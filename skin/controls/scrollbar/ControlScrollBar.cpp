/*
 * Keeps a range, page and position consistent and turns them into the places of five child
 * buttons. Changes to the range, the page or the skin properties go through set_position, which
 * limits the values, tells the container and calls set_rect. That in turn runs lay_out, which
 * reads only the stored members, so these must be up to date before it is called.
 */
#include "skin/controls/scrollbar/ControlScrollBar.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "skin/forms/FormBase.h"

namespace tess::skin {

namespace {

struct PartKind {
    ScrollPart part;
    const char16_t* property;  // the bar's property that names the part's kind
};

// The constructor files each part under its own enum value, so the order of the rows does not
// decide the index. Both spaces share one property.
constexpr PartKind kPartKinds[5] = {
    {ScrollPart::MinArrow, u"KindMin"},      {ScrollPart::MaxArrow, u"KindMax"},
    {ScrollPart::SpaceBefore, u"KindSpace"}, {ScrollPart::SpaceAfter, u"KindSpace"},
    {ScrollPart::Track, u"KindTrack"},
};

}  // namespace

ControlScrollBar::ControlScrollBar(FormBase& container, const std::u16string& name, ConfigMode mode)
    : ControlPanel(container, name, mode) {
    for (const PartKind& k : kPartKinds) {
        parts_[static_cast<size_t>(k.part)] =
            std::make_unique<ControlScrollButton>(*this, k.part, get_string(k.property, u""));
    }
    // This comes after the parts are made, because it ends in a layout that places them.
    read_bar_properties();
}

// The parts leave the nested container while the bar is whole.
ControlScrollBar::~ControlScrollBar() {
    for (auto& p : parts_) {
        p.reset();
    }
}

ControlScrollButton& ControlScrollBar::part(ScrollPart which) const {
    return *parts_[static_cast<size_t>(which)];
}

void ControlScrollBar::read_bar_properties() {
    vertical_ = get_count(u"Vertical", 0) != 0;
    int a = get_length(u"MinButtonSize", 0);
    int b = get_length(u"MaxButtonSize", 0);
    // The arrows start out square; lay_out keeps the length along the bar and stretches the other
    // side to the bar's thickness.
    min_arrow_size_ = {a, a};
    max_arrow_size_ = {b, b};
    reject_count_property(u"Min");
    reject_count_property(u"Max");
    reject_count_property(u"Page");
    set_position(position_, true);
}

void ControlScrollBar::reload_properties() {
    ControlPanel::reload_properties();
    read_bar_properties();
}

void ControlScrollBar::on_position_changed() {
    container().on_position_changed(this, EventArg());
}

void ControlScrollBar::set_range(int min, int max) {
    if (min == min_ && max == max_) {
        return;
    }
    min_ = min;
    max_ = max;
    // Forced, because a new range changes the track's place and length even when the position
    // stays the same.
    set_position(position_, true);
    repaint();
}

void ControlScrollBar::set_page(int page) {
    if (page == page_) {
        return;
    }
    page_ = page;
    set_position(position_, true);
}

// Each limit rests on the one before, so the order is maximum, page, position. With a range of 0
// to 100 and a page of 30, asking for 90 stores 70.
void ControlScrollBar::set_position(int position, bool forced) {
    max_ = std::max(max_, min_);
    // In 64 bits: a range of the whole int is wider than an int holds.
    long long span = static_cast<long long>(max_) - min_;
    page_ = static_cast<int>(std::clamp<long long>(page_, 0, span));
    int stored = std::min(std::max(position, min_), max_ - page_);
    bool changed = stored != position_;
    position_ = stored;
    if (changed) {
        // The new position is stored by now, so the container reads it from the bar. The parts
        // move only afterwards, and from the members, so a position set again inside the
        // notification is laid out correctly.
        on_position_changed();
    }
    if (changed || forced) {
        set_rect(origin(), size());
    }
}

int ControlScrollBar::track_border() const {
    const Picture& picture =
        part(ScrollPart::Track).state_looks()[static_cast<size_t>(LookState::Normal)].picture;
    return vertical_ ? picture.border_size().cy : picture.border_size().cx;
}

void ControlScrollBar::set_rect(POINT position, SIZE size) {
    ControlPanel::set_rect(position, size);
    lay_out();
}

void ControlScrollBar::lay_out() {
    if (!parts_[4]) {
        return;  // still being made
    }
    POINT at = origin();
    SIZE extent = size();
    int length = vertical_ ? extent.cy : extent.cx;
    // Places a part by its start and length along the bar, across the full thickness. A bar too
    // short for its arrows can give negative lengths, which become 0.
    auto place = [&](ScrollPart which, int start, int along) {
        along = std::max(along, 0);
        POINT p = vertical_ ? POINT{at.x, start} : POINT{start, at.y};
        SIZE s = vertical_ ? SIZE{extent.cx, along} : SIZE{along, extent.cy};
        part(which).set_rect(p, s);
    };
    // A bar without length keeps the stored arrow and track sizes. The arrow lengths are needed
    // again once it grows, as they are taken from those sizes.
    if (length < 1) {
        part(ScrollPart::MinArrow).set_rect({0, 0}, min_arrow_size_);
        part(ScrollPart::MaxArrow).set_rect({0, 0}, max_arrow_size_);
        part(ScrollPart::SpaceBefore).set_rect({0, 0}, {0, 0});
        part(ScrollPart::SpaceAfter).set_rect({0, 0}, {0, 0});
        part(ScrollPart::Track).set_rect({0, 0}, track_size_);
        return;
    }
    int a = vertical_ ? min_arrow_size_.cy : min_arrow_size_.cx;
    int b = vertical_ ? max_arrow_size_.cy : max_arrow_size_.cx;
    double span = static_cast<double>(max_) - min_;
    // An empty range would divide by zero; a share of 0 before and a page of 1 make the track fill
    // everything between the arrows.
    double f = span == 0 ? 0.0 : (position_ - static_cast<double>(min_)) / span;
    double q = span == 0 ? 1.0 : page_ / span;
    int free = std::max(0, length - b - track_border() - a);
    min_arrow_size_ = vertical_ ? SIZE{extent.cx, a} : SIZE{a, extent.cy};
    max_arrow_size_ = vertical_ ? SIZE{extent.cx, b} : SIZE{b, extent.cy};
    int s = vertical_ ? at.y : at.x;
    // For a bar at 0, 100 long, with arrows of 10, no border, range 0 to 100, page 25 and position
    // 50: free is 80, the track starts at 80 * 0.5 + 10 = 50, and the space after it is 0.25 * 80
    // = 20.
    int track = static_cast<int>(free * f + (s + a));
    int after = static_cast<int>((1 - f - q) * free);
    int max_arrow = s + length - b;
    place(ScrollPart::MinArrow, s, a);
    place(ScrollPart::MaxArrow, max_arrow, b);
    place(ScrollPart::SpaceBefore, s + a, track - (s + a));
    // The track takes what the two spaces leave, 90 - 20 - 50 = 20 in the example, so it also
    // absorbs the border and the pixels lost by truncation, and the parts meet without gaps.
    place(ScrollPart::Track, track, max_arrow - after - track);
    place(ScrollPart::SpaceAfter, max_arrow - after, after);
    track_size_ = part(ScrollPart::Track).size();
}

void ControlScrollBar::describe(nlohmann::ordered_json& out, bool with_focus) const {
    ControlPanel::describe(out, with_focus);
    out["value"] = position_;
    out["min"] = min_;
    out["max"] = max_;
    out["page"] = page_;
}

}  // namespace tess::skin
