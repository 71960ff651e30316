// Picture controls of the test skin on the screen: shrunk to fit and
// aligned, no button looks, no focus, taps going through, and a picture
// the program set surviving a reload.
#include "skin/controls/picture/ControlPicture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Screen.h"
#include "platform/device/MessagePump.h"
#include "skin/forms/Form.h"
#include "skin/forms/FormDescription.h"
#include "skin/forms/tests/fixtures/CompiledSkin.h"
#include "skin/forms/tests/fixtures/ProbeControl.h"
#include "skin/forms/tests/fixtures/StylusTap.h"

using namespace tess;
using namespace tess::skin;
using namespace tess::skin::test;
using tess::device::MessagePump;

namespace {

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;

struct PictureForm {
    PictureForm() {
        form = std::make_unique<Form>(nullptr, skin.properties.get(), u"Pictures", &listener);
    }
    // The form goes first, while the skin and the listener whose pointers it was given still
    // exist.
    ~PictureForm() { form.reset(); }
    // Pixels can be read only after this: activating the form is not enough, the queued messages
    // have to run too.
    void show() {
        form->set_active(true);
        MessagePump::run_until_idle();
    }
    uint32_t pixel(int x, int y) const { return device::Screen::current()->pixel(x, y); }
    // The rectangle of `colour` pixels in (x, y, 50, 50), as (left, top,
    // width, height); all 0 when there is none.
    RECT painted(int x, int y, uint32_t colour) const {
        RECT r{0, 0, 0, 0};
        bool any = false;
        for (int j = y; j < y + 50; ++j) {
            for (int i = x; i < x + 50; ++i) {
                if (pixel(i, j) != colour) {
                    continue;
                }
                // The first match starts a one-pixel rectangle and later ones widen it. Right and
                // bottom are exclusive while scanning, so that the differences at the end are the
                // width and height. Only the outline is measured; holes inside it go unnoticed.
                if (!any) {
                    r = RECT{i, j, i + 1, j + 1};
                    any = true;
                }
                r.left = std::min<LONG>(r.left, i);
                r.top = std::min<LONG>(r.top, j);
                r.right = std::max<LONG>(r.right, i + 1);
                r.bottom = std::max<LONG>(r.bottom, j + 1);
            }
        }
        return any ? RECT{r.left - x, r.top - y, r.right - r.left, r.bottom - r.top} : r;
    }

    // The wide picture has to be halved for a 50 x 50 control, while the small one fits as it is.
    CompiledSkin skin{TESS_PICTURE_FORM_SKIN,
                      u"/skins/picture_form.skin",
                      {{u"wide", 100, 50, kRed}, {u"small", 20, 20, kGreen}}};
    struct Silent : EventHooks {
        Silent() : EventHooks(nullptr) {}
    } listener;
    std::unique_ptr<Form> form;
};

void expect_rect(RECT got, RECT want, const char* what) {
    EXPECT_EQ(got.left, want.left) << what;
    EXPECT_EQ(got.top, want.top) << what;
    EXPECT_EQ(got.right, want.right) << what << " (width)";
    EXPECT_EQ(got.bottom, want.bottom) << what << " (height)";
}

}  // namespace

// The wide picture gets the factor 0.5 and becomes 50 x 25, with (50 - 25) / 2 = 12 rows above it.
// The small one keeps its size and moves by 50 - 20 = 30 both ways.
TEST(ControlPicture, ShrinksToFitAndAlignsOnTheScreen) {
    PictureForm f;
    ControlPicture shrunk(*f.form, u"shrunk");  // 100 x 50 in (10, 10) 50 x 50
    ControlPicture corner(*f.form, u"corner");  // 20 x 20 in (80, 10), right and bottom
    EXPECT_EQ(corner.picture_h_alignment(), 2);
    EXPECT_EQ(corner.picture_v_alignment(), 2);
    f.show();
    expect_rect(f.painted(10, 10, kRed), RECT{0, 12, 50, 25}, "shrunk and centred");
    expect_rect(f.painted(80, 10, kGreen), RECT{30, 30, 20, 20}, "unscaled in the corner");
}

TEST(ControlPicture, DrawsNoButtonLookOrCaption) {
    PictureForm f;
    ControlPicture bare(*f.form, u"bare");
    ControlPicture captioned(*f.form, u"captioned");
    f.show();
    uint32_t ground = f.pixel(235, 195);
    // Steps of 7 sample 64 points from (10, 80) to (59, 129); each must have the colour of the
    // reference point at (235, 195).
    for (int y = 80; y < 130; y += 7) {
        for (int x = 10; x < 60; x += 7) {
            EXPECT_EQ(f.pixel(x, y), ground) << x << "," << y;
        }
    }
    EXPECT_FALSE(bare.is_focusable());
    EXPECT_FALSE(captioned.is_focusable());
}

TEST(ControlPicture, AProgramsPictureSurvivesAReloadWithoutOne) {
    PictureForm f;
    ControlPicture bare(*f.form, u"bare");  // (150, 10), no "Picture"
    ControlPicture shrunk(*f.form, u"shrunk");
    // The picture is set before the reload and looked for after it, first in the control and then
    // on the screen, so a reload that cleared it would fail at the assertion.
    bare.set_picture(shrunk.picture());
    bare.reload_properties();
    ASSERT_NE(bare.picture().image(), nullptr);
    f.show();
    expect_rect(f.painted(150, 10, kRed), RECT{0, 12, 50, 25}, "the program's picture");
}

// The point (30, 30) lies inside the picture's rectangle, so the probe can hear the press only
// because the picture's hit_test refuses a point of its own area.
TEST(ControlPicture, ATapReachesTheControlBehind) {
    PictureForm f;
    Journal journal;
    ProbeControl behind(*f.form, u"behind", journal);
    ControlPicture shrunk(*f.form, u"shrunk");
    shrunk.set_zorder(1);
    f.show();
    tap(30, 30);
    // The press is searched for in the journal, so other entries around it do not matter.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "behind:left_down(30,30)"), journal.end());
    EXPECT_FALSE(shrunk.hit_test(POINT{30, 30}));
}

// The button's keys must be missing altogether, not just empty. Nothing is shown first, as the
// description does not depend on painting.
TEST(ControlPicture, DescribesItsPictureAndNoCaption) {
    PictureForm f;
    ControlPicture captioned(*f.form, u"captioned");
    ControlPicture shrunk(*f.form, u"shrunk");
    Description d = describe_control(captioned, false);
    EXPECT_EQ(d["class"], "ControlPicture");
    EXPECT_EQ(d["picture"], "");
    EXPECT_FALSE(d.contains("text"));
    EXPECT_FALSE(d.contains("pressed"));
    EXPECT_EQ(describe_control(shrunk, false)["picture"], "wide");
}
