/*
 * Draws a skin picture fitted into the control's rectangle, using a button base but taking neither
 * focus nor pointer hits. Construction and reloading read the same properties, and set_picture can
 * replace the picture in between. Painting asks fit_picture for a size and an offset within the
 * control.
 */
#include "skin/controls/picture/ControlPicture.h"

#include <nlohmann/json.hpp>

#include "common/images/DrawPicture.h"
#include "platform/device/Utf.h"
#include "skin/controls/button/NamedCodes.h"
#include "skin/controls/picture/PictureFit.h"

namespace tess::skin {

ControlPicture::ControlPicture(FormBase& container, const std::u16string& name, ConfigMode mode)
    : ControlButton(container, name, mode) {
    set_focusable(false);
    read_picture_properties();
}

void ControlPicture::read_picture_properties() {
    // Text that parse_code cannot match gives code 1, for both directions.
    picture_h_alignment_ =
        parse_code(kHorizontalAlignments, get_string(u"PictureHAlignment", u"")).value_or(1);
    picture_v_alignment_ =
        parse_code(kVerticalAlignments, get_string(u"PictureVAlignment", u"")).value_or(1);
    // The current picture is passed as the default.
    picture_ = get_picture(u"Picture", picture_);
}

void ControlPicture::set_picture(const Picture& picture) {
    picture_ = picture;
    repaint();
}

void ControlPicture::reload_properties() {
    ControlButton::reload_properties();
    read_picture_properties();
    repaint();
}

void ControlPicture::describe(nlohmann::ordered_json& out, bool) const {
    const ImageKey* key = picture_.image_key();
    // Without an image key the entry is still written, as an empty string.
    out["picture"] = key != nullptr ? platform::to_utf8(key->name) : std::string();
}

bool ControlPicture::hit_test(POINT) const {
    return false;
}

void ControlPicture::paint(ClipCanvas& canvas, POINT, SIZE) {
    if (picture_.image() == nullptr) {
        return;
    }
    PictureFit fit =
        fit_picture(size(), picture_.size(), picture_h_alignment_, picture_v_alignment_);
    if (fit.size.cx <= 0 || fit.size.cy <= 0) {
        return;
    }
    // The offset is relative to the control: position (10, 20) with offset (5, 0) draws at (15,
    // 20).
    drawPicture(picture_, canvas, POINT{position().x + fit.offset.x, position().y + fit.offset.y},
                fit.size);
}

}  // namespace tess::skin
