/*
 * Reads a picture text from left to right with one cursor: eight integers as four scaled points, a
 * word that picks stretching or tiling, then the name. A missing or unreadable integer rejects the
 * whole text.
 */
#include "common/images/PictureText.h"

#include <cmath>
#include <limits>

#include "common/text_files/LeadingInteger.h"

namespace tess {

namespace {

class Cursor {
  public:
    explicit Cursor(std::u16string_view text) : text_(text) {}

    void skip_space() {
        while (pos_ < text_.size() && is_number_space(text_[pos_])) {
            ++pos_;
        }
    }
    std::optional<int32_t> integer() { return read_leading_int32(text_, pos_); }
    std::u16string_view word() {
        size_t start = pos_;
        while (pos_ < text_.size() && !is_number_space(text_[pos_])) {
            ++pos_;
        }
        return text_.substr(start, pos_ - start);
    }
    std::u16string_view rest() const { return text_.substr(pos_); }

  private:
    std::u16string_view text_;
    size_t pos_ = 0;
};

// The coordinate times the scale as a real number, truncated (and held in
// range: a huge coordinate must not wrap round into a small one).
LONG scaled(int32_t value, int scale) {
    double v = std::trunc(static_cast<double>(value) * scale);
    // 2000000000 at scale 2 gives 4000000000, which is held at 2147483647 where LONG has 32 bits.
    v = std::fmin(std::fmax(v, std::numeric_limits<LONG>::min()), std::numeric_limits<LONG>::max());
    return static_cast<LONG>(v);
}

}  // namespace

std::optional<PictureText> parse_picture_text(std::u16string_view text, int scale) {
    Cursor in(text);
    PictureText out;
    for (POINT& p : out.points) {
        std::optional<int32_t> x = in.integer();
        // y is tried only after x was read, so the one test below covers both.
        std::optional<int32_t> y = x ? in.integer() : std::nullopt;
        if (!y) {
            return std::nullopt;
        }
        p = {scaled(*x, scale), scaled(*y, scale)};
    }
    in.skip_space();
    std::u16string_view word = in.word();
    // Only the first letter decides. The word is empty only when the text ends after the numbers,
    // and the name is then empty too.
    out.stretch = word.empty() || word[0] == u's' || word[0] == u'S';
    in.skip_space();
    // Everything left belongs to the name, inner and trailing spaces included.
    out.name = std::u16string(in.rest());
    return out;
}

}  // namespace tess
