#include "tools/artgen/SkinArt.h"

#include "tools/artgen/ArtStyle.h"
#include "tools/artgen/Shapes.h"

namespace tess::artgen {
namespace {

const Palette& kP = kKeyboardPalette;
// What the settings forms add to the keyboard's palette: the white of the
// panels and lists they sit on, and a dimmed face for what cannot be used.
constexpr Rgb kPanel{255, 255, 255};
constexpr Rgb kDimmedFace{226, 230, 236};

enum class Look { Normal, Pressed, Disabled, Light };

Rgb face_fill(Look look) {
    switch (look) {
        case Look::Pressed:
            return kP.pressed;
        case Look::Disabled:
            return kDimmedFace;
        case Look::Light:
            return kP.character;
        default:
            return kP.function;
    }
}

Rgb icon_ink(Look look) {
    switch (look) {
        case Look::Pressed:
            return kP.pressed_ink;
        case Look::Disabled:
            return kP.space_mark;
        default:
            return kP.ink;
    }
}

// A face as the keyboard draws its keys: one design pixel of the background
// around it, two below, with a shadow that the pressed face lacks.
RectF key_face(Canvas& c, double u, Rgb background, Look look) {
    c.fill_rect(0, 0, c.width(), c.height(), background);
    const RectF body{u, u, c.width() - 2 * u, c.height() - 3 * u};
    if (look != Look::Pressed) {
        fill_rounded_rect(c, {body.x, body.y + u, body.w, body.h}, kCornerRadius * u, kP.shadow);
    }
    fill_rounded_rect(c, body, kCornerRadius * u, face_fill(look));
    return body;
}

// A white area framed by one design pixel of the gutter colour: the
// chooser's field, the layout list, the panels.
void framed_field(Canvas& c, double u, Rgb background) {
    c.fill_rect(0, 0, c.width(), c.height(), background);
    fill_rounded_rect(c, {0, 0, double(c.width()), double(c.height())}, kCornerRadius * u,
                      kP.shadow);
    fill_rounded_rect(c, {u, u, c.width() - 2 * u, c.height() - 2 * u}, (kCornerRadius - 1) * u,
                      kPanel);
}

// An arrow pointing right, `size` design pixels from its back to its tip.
Shape arrow_icon(double size) {
    return {{{-size * 0.45, -size * 0.8}, {size * 0.55, 0}, {-size * 0.45, size * 0.8}}};
}

// Arrow faces: 0 right, 1 down, 2 left, 3 up (quarter turns clockwise).
void arrow_face(Canvas& c, double u, int quarters, double size, Look look) {
    const RectF body = key_face(c, u, kPanel, look);
    const PointF centre{body.x + body.w / 2, body.y + body.h / 2};
    fill_shape(c, placed(rotated(arrow_icon(size), quarters), centre, u), icon_ink(look));
}

void check_mark(Canvas& c, double u, bool on) {
    c.fill_rect(0, 0, c.width(), c.height(), kPanel);
    const RectF box_outer{3 * u, 3 * u, c.width() - 6 * u, c.height() - 6 * u};
    if (on) {
        fill_rounded_rect(c, box_outer, kCornerRadius * u, kP.pressed);
        const PointF centre{c.width() / 2.0, c.height() / 2.0};
        const Shape tick = {bar({-4, 0}, {-1.2, 3}, 2.2), bar({-1.9, 3.4}, {4.4, -3.4}, 2.2)};
        fill_shape(c, placed(tick, centre, u), kP.pressed_ink);
    } else {
        fill_rounded_rect(c, box_outer, kCornerRadius * u, kP.shadow);
        fill_rounded_rect(
            c, {box_outer.x + u, box_outer.y + u, box_outer.w - 2 * u, box_outer.h - 2 * u},
            (kCornerRadius - 1) * u, kPanel);
    }
}

// The scroll bar's thumb: a rounded bar in the layout key's dark colour on
// the pale track, narrower than the bar so that it reads as a handle.
void scroll_track(Canvas& c, double u) {
    c.fill_rect(0, 0, c.width(), c.height(), kDimmedFace);
    fill_rounded_rect(c, {2 * u, 2 * u, c.width() - 4 * u, c.height() - 4 * u}, kCornerRadius * u,
                      kP.layout);
}

SkinPicture picture(std::string folder, std::string name, int w, int h,
                    std::function<void(Canvas&, double)> paint) {
    return SkinPicture{std::move(folder), std::move(name), w, h, std::move(paint)};
}

std::vector<SkinPicture> make_pictures() {
    std::vector<SkinPicture> list;
    for (const char* folder : {"", "dialogs"}) {
        list.push_back(picture(folder, "button", 24, 24, [](Canvas& c, double u) {
            key_face(c, u, kP.gutter, Look::Normal);
        }));
        list.push_back(picture(folder, "button_pressed", 24, 24, [](Canvas& c, double u) {
            key_face(c, u, kP.gutter, Look::Pressed);
        }));
    }
    const auto add = [&list](std::string name, int w, int h,
                             std::function<void(Canvas&, double)> paint) {
        list.push_back(picture("", std::move(name), w, h, std::move(paint)));
    };
    add("form_back", 8, 8,
        [](Canvas& c, double) { c.fill_rect(0, 0, c.width(), c.height(), kP.gutter); });
    add("panel_back", 16, 16, [](Canvas& c, double u) { framed_field(c, u, kP.gutter); });
    add("button_disabled", 24, 24,
        [](Canvas& c, double u) { key_face(c, u, kP.gutter, Look::Disabled); });
    add("tab", 24, 24, [](Canvas& c, double u) { key_face(c, u, kP.gutter, Look::Normal); });
    add("tab_pressed", 24, 24,
        [](Canvas& c, double u) { key_face(c, u, kP.gutter, Look::Pressed); });
    add("tab_checked", 24, 24, [](Canvas& c, double u) { key_face(c, u, kP.gutter, Look::Light); });
    add("field", 24, 24, [](Canvas& c, double u) { framed_field(c, u, kPanel); });
    add("check", 20, 20, [](Canvas& c, double u) { check_mark(c, u, true); });
    add("check_off", 20, 20, [](Canvas& c, double u) { check_mark(c, u, false); });
    const struct {
        const char* name;
        int quarters;
    } kArrows[] = {{"right", 0}, {"down", 1}, {"left", 2}, {"up", 3}};
    for (const auto& arrow : kArrows) {
        const int q = arrow.quarters;
        const std::string name = arrow.name;
        if (q == 0 || q == 2) {
            // The language chooser's arrows.
            add("arrow_" + name, 24, 24,
                [q](Canvas& c, double u) { arrow_face(c, u, q, 6, Look::Normal); });
            add("arrow_" + name + "_pressed", 24, 24,
                [q](Canvas& c, double u) { arrow_face(c, u, q, 6, Look::Pressed); });
            add("arrow_" + name + "_disabled", 24, 24,
                [q](Canvas& c, double u) { arrow_face(c, u, q, 6, Look::Disabled); });
        }
        add("scroll_" + name, 12, 12,
            [q](Canvas& c, double u) { arrow_face(c, u, q, 3, Look::Normal); });
        add("scroll_" + name + "_pressed", 12, 12,
            [q](Canvas& c, double u) { arrow_face(c, u, q, 3, Look::Pressed); });
    }
    add("scroll_space", 8, 8,
        [](Canvas& c, double) { c.fill_rect(0, 0, c.width(), c.height(), kDimmedFace); });
    add("scroll_track", 12, 12, [](Canvas& c, double u) { scroll_track(c, u); });
    list.push_back(picture("dialogs", "dialog_back", 16, 16,
                           [](Canvas& c, double u) { framed_field(c, u, kP.gutter); }));
    return list;
}

}  // namespace

const std::vector<SkinPicture>& SkinArt::pictures() {
    static const std::vector<SkinPicture> list = make_pictures();
    return list;
}

Canvas SkinArt::draw(const SkinPicture& picture, int scale) {
    Canvas canvas(picture.width * scale, picture.height * scale, kP.gutter);
    picture.paint(canvas, scale);
    return canvas;
}

}  // namespace tess::artgen
