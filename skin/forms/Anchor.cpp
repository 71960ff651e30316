/*
 * Looks anchor names up in a small table and works out one axis of a control's rectangle in a
 * container that has changed size. A scaling mode that cannot divide leaves the switch and shares
 * the final return with MinSide.
 */
#include "skin/forms/Anchor.h"

#include <cstdint>

namespace tess::skin {

namespace {

struct AnchorName {
    const char16_t* text;
    Anchor mode;
};

constexpr AnchorName kAnchorNames[] = {
    {u"MIN_SIDE", Anchor::MinSide}, {u"BOTH_SIDE", Anchor::BothSide},
    {u"MAX_SIDE", Anchor::MaxSide}, {u"RATIO", Anchor::Ratio},
    {u"CENTER", Anchor::Center},
};

// Skin lengths are 16-bit scaled points and container sizes window sizes,
// but a product of two of them can pass 2^31; 64 bits keep the formulas exact.
int scaled(int64_t a, int64_t b, int64_t d) {
    return static_cast<int>(a * b / d);
}

}  // namespace

Anchor anchor_from_text(const std::u16string& text) {
    for (const AnchorName& a : kAnchorNames) {
        if (text == a.text) {
            return a.mode;
        }
    }
    return Anchor::MinSide;
}

AxisPlacement anchor_axis(Anchor mode, int origin, int length, int design, int position,
                          int skin_length) {
    int p = position;
    int n = skin_length;
    switch (mode) {
        case Anchor::BothSide:
            return {origin + p, n + length - design};
        case Anchor::MaxSide:
            return {origin + p + length - design, n};
        case Anchor::Ratio:
            if (design == 0) {
                break;
            }
            // Scaling both edges and subtracting lets neighbours meet despite truncation: with
            // length 100 and design 3, a control at 1 of length 1 covers 33 to 66 and the next one
            // 66 to 100.
            return {origin + scaled(length, p, design),
                    scaled(length, int64_t{p} + n, design) - scaled(length, p, design)};
        case Anchor::Center: {
            if (design == 0) {
                break;
            }
            int half = n / 2;
            // Position 10 and length 21 give half 10 and centre 20; from design 100 to length 200
            // the centre moves to 40, so the control starts at 30.
            return {origin + scaled(int64_t{p} + half, length, design) - half, n};
        }
        case Anchor::MinSide:
            break;
    }
    return {origin + p, n};
}

}  // namespace tess::skin
