#include "tools/artgen/SheetPainter.h"

#include <cmath>

#include "tools/artgen/ArtStyle.h"
#include "tools/artgen/Shapes.h"

namespace tess::artgen {
namespace {

// The lens shows its faces blended half and half with the screen behind it,
// which takes half of every difference away: its faces are drawn for that
// blend, as light as possible under the keyboard's near-black lens labels and
// as dark as still reads as a colour under white ones (the pressed face a
// deep navy, the keyboard's blue at its darkest), and its icons in a
// near-black ink. Pure black stays out: it is "nothing drawn" to the lens.
constexpr Palette kLensPalette{
    .gutter{226, 230, 236},
    .character{255, 255, 255},
    .function{222, 227, 234},
    .layout{10, 16, 30},
    .pressed{0, 8, 112},
    .shadow{150, 160, 174},
    .ink{16, 24, 36},
    .pressed_ink{255, 255, 255},
    .space_mark{96, 108, 126},
};

constexpr Rgb kSheetGap{64, 64, 64};
constexpr Rgb kMaskOff{0, 0, 0};
constexpr Rgb kMaskOn{255, 255, 255};
constexpr Rgb kLensRim{236, 241, 248};
constexpr Rgb kLensRimInner{40, 108, 224};

// Icons, in design pixels around the face centre (y grows downwards).
const Shape kShiftIcon = {
    {{0, -5.5}, {5.5, 0}, {2.5, 0}, {2.5, 5}, {-2.5, 5}, {-2.5, 0}, {-5.5, 0}}};
const Shape kUpArrowIcon = {{{0, -5.5}, {5, -0.5}, {-5, -0.5}}, box(-1.5, -1, 1.5, 5)};
const Shape kBackspaceTag = {{{-8, 0}, {-3.5, -5}, {8, -5}, {8, 5}, {-3.5, 5}}};
const Shape kBackspaceCross = {bar({-0.9, -2.7}, {4.5, 2.7}, 1.6),
                               bar({-0.9, 2.7}, {4.5, -2.7}, 1.6)};
const Shape kEnterIcon = {
    box(3.5, -5, 5.3, 1.6), box(-3.2, -0.2, 5.3, 1.6), {{-7.5, 0.7}, {-3, -3.8}, {-3, 5.2}}};
const Shape kSpaceIcon = {box(-9, 1.6, 9, 3), box(-9, -1.5, -7.6, 3), box(7.6, -1.5, 9, 3)};

Rgb face_colour(const Palette& palette, Face face, bool pressed) {
    if (pressed) {
        return palette.pressed;
    }
    switch (face) {
        case Face::Character:
        case Face::Space:
            return palette.character;
        case Face::Layout:
            return palette.layout;
        default:
            return palette.function;
    }
}

}  // namespace

void SheetPainter::paint_face(Canvas& canvas, const SheetRect& where, int scale, bool lens,
                              Face face, bool pressed) {
    const Palette& palette = lens ? kLensPalette : kKeyboardPalette;
    const int unit = lens ? KeyboardDesign::kZoom : 1;
    const double u = unit * scale;
    const double x = where.x * scale, y = where.y * scale;
    const double w = where.w * scale, h = where.h * scale;
    canvas.fill_rect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                     static_cast<int>(h), palette.gutter);
    const RectF body{x + KeyboardDesign::inset_left(1) * u, y + KeyboardDesign::inset_top(1) * u,
                     w - (KeyboardDesign::inset_left(1) + KeyboardDesign::inset_right(1)) * u,
                     h - (KeyboardDesign::inset_top(1) + KeyboardDesign::inset_bottom(1)) * u};
    const double radius = kCornerRadius * u;
    if (!pressed) {
        // A one-pixel shadow under the face lifts it off the gutter; the
        // pressed face has none, as if pushed down.
        fill_rounded_rect(canvas, {body.x, body.y + u, body.w, body.h}, radius, palette.shadow);
    }
    const Rgb fill = face_colour(palette, face, pressed);
    fill_rounded_rect(canvas, body, radius, fill);

    const PointF centre{body.x + body.w / 2, body.y + body.h / 2};
    const Rgb ink = pressed ? palette.pressed_ink : palette.ink;
    switch (face) {
        case Face::Character:
        case Face::Layout:
            break;  // the keyboard draws these labels
        case Face::Shift:
            fill_shape(canvas, placed(kShiftIcon, centre, u), ink);
            break;
        case Face::Extra:
            text_.draw_centred(canvas, body, "123", 10 * u, ink);
            break;
        case Face::Space:
            fill_shape(canvas, placed(kSpaceIcon, centre, u),
                       pressed ? palette.pressed_ink : palette.space_mark);
            break;
        case Face::Backspace:
            fill_shape(canvas, placed(kBackspaceTag, centre, u), ink);
            fill_shape(canvas, placed(kBackspaceCross, centre, u), fill);
            break;
        case Face::Enter:
            fill_shape(canvas, placed(kEnterIcon, centre, u), ink);
            break;
        case Face::UpArrow:
            fill_shape(canvas, placed(kUpArrowIcon, centre, u), ink);
            break;
        case Face::RightArrow:
            fill_shape(canvas, placed(rotated(kUpArrowIcon, 1), centre, u), ink);
            break;
        case Face::DownArrow:
            fill_shape(canvas, placed(rotated(kUpArrowIcon, 2), centre, u), ink);
            break;
        case Face::LeftArrow:
            fill_shape(canvas, placed(rotated(kUpArrowIcon, 3), centre, u), ink);
            break;
    }
}

void SheetPainter::paint_lens(Canvas& canvas, const SheetLayout& layout, int scale) {
    auto centre_of = [scale](const SheetRect& r) {
        return PointF{(r.x + r.w / 2.0) * scale, (r.y + r.h / 2.0) * scale};
    };
    auto clear = [&canvas, scale](const SheetRect& r) {
        canvas.fill_rect(r.x * scale, r.y * scale, r.w * scale, r.h * scale, kMaskOff);
    };
    const double outer = (KeyboardDesign::kLensSize / 2.0 - 0.5) * scale;
    const double rim = 3.0 * scale;

    clear(layout.lens_border);
    fill_ring(canvas, centre_of(layout.lens_border), outer - rim, outer, kLensRim);
    fill_ring(canvas, centre_of(layout.lens_border), outer - rim - 1.0 * scale, outer - rim,
              kLensRimInner);

    clear(layout.lens_border_mask);
    fill_ring(canvas, centre_of(layout.lens_border_mask), outer - rim - 1.0 * scale, outer,
              kMaskOn);

    clear(layout.lens_background_mask);
    fill_ring(canvas, centre_of(layout.lens_background_mask), 0, outer, kMaskOn);
}

Canvas SheetPainter::paint(const SheetLayout& layout, int scale) {
    Canvas canvas(layout.width * scale, layout.height * scale, kSheetGap);
    for (const KindPictures& p : layout.kinds) {
        const Face face = p.kind.face;
        paint_face(canvas, p.keyboard_normal, scale, false, face, false);
        paint_face(canvas, p.keyboard_pressed, scale, false, face, true);
        paint_face(canvas, p.lens_normal, scale, true, face, false);
        paint_face(canvas, p.lens_pressed, scale, true, face, true);
    }
    paint_lens(canvas, layout, scale);
    return canvas;
}

}  // namespace tess::artgen
