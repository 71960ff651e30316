#include "common/images/PictureText.h"

#include <cmath>
#include <limits>

namespace tess {

namespace {

bool is_space(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

class Cursor {
  public:
    explicit Cursor(std::u16string_view text) : text_(text) {}

    void skip_space() {
        while (pos_ < text_.size() && is_space(text_[pos_])) {
            ++pos_;
        }
    }
    // White space, an optional sign, one or more decimal digits.
    std::optional<int32_t> integer() {
        skip_space();
        bool negative = false;
        if (pos_ < text_.size() && (text_[pos_] == u'+' || text_[pos_] == u'-')) {
            negative = text_[pos_] == u'-';
            ++pos_;
        }
        size_t start = pos_;
        int64_t value = 0;
        while (pos_ < text_.size() && text_[pos_] >= u'0' && text_[pos_] <= u'9') {
            value = value * 10 + (text_[pos_] - u'0');
            if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) {
                return std::nullopt;
            }
            ++pos_;
        }
        if (pos_ == start) {
            return std::nullopt;
        }
        value = negative ? -value : value;
        if (value > std::numeric_limits<int32_t>::max()) {
            return std::nullopt;
        }
        return static_cast<int32_t>(value);
    }
    std::u16string_view word() {
        size_t start = pos_;
        while (pos_ < text_.size() && !is_space(text_[pos_])) {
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
    v = std::fmin(std::fmax(v, std::numeric_limits<LONG>::min()), std::numeric_limits<LONG>::max());
    return static_cast<LONG>(v);
}

}  // namespace

std::optional<PictureText> parse_picture_text(std::u16string_view text, int scale) {
    Cursor in(text);
    PictureText out;
    for (POINT& p : out.points) {
        std::optional<int32_t> x = in.integer();
        std::optional<int32_t> y = x ? in.integer() : std::nullopt;
        if (!y) {
            return std::nullopt;
        }
        p = {scaled(*x, scale), scaled(*y, scale)};
    }
    in.skip_space();
    std::u16string_view word = in.word();
    out.stretch = word.empty() || word[0] == u's' || word[0] == u'S';
    in.skip_space();
    out.name = std::u16string(in.rest());
    return out;
}

}  // namespace tess
