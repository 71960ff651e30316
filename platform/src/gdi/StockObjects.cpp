/*
 * Builds the shared brushes, pens, font and bitmap on first demand and hands out their handles.
 * The first call to stock_object with an index in range, or to stock_bitmap, runs the initialiser
 * in stock(), which makes each object, flags it as stock and registers it in the HandleTable.
 * Later calls only read the handles kept there.
 */
#include "StockObjects.h"

#include <array>
#include <mutex>

#include "Bitmap.h"
#include "Brush.h"
#include "Font.h"
#include "FontLibrary.h"
#include "Pen.h"

namespace tess::platform::gdi {

namespace {

// Slots run from 0 to SYSTEM_FONT. A slot that stock() leaves unfilled stays null, and
// stock_object returns it as null.
constexpr int kStockCount = SYSTEM_FONT + 1;

struct Stock {
    std::array<HGDIOBJ, kStockCount> objects{};
    HBITMAP bitmap = nullptr;
};

HGDIOBJ add_brush(UINT style, COLORREF colour) {
    auto b = std::make_shared<Brush>(style, colour);
    // Flagged before the table gets it, so whoever obtains the handle already sees a stock object.
    b->stock = true;
    return HandleTable::instance().add(b);
}

HGDIOBJ add_pen(int style, COLORREF colour) {
    auto p = std::make_shared<Pen>(style, 1, colour);
    p->stock = true;
    return HandleTable::instance().add(p);
}

HGDIOBJ add_system_font() {
    LOGFONTW lf{};
    lf.lfHeight = -12;
    lf.lfWeight = FW_BOLD;
    const char16_t name[] = u"Tahoma";
    for (size_t i = 0; i < sizeof(name) / sizeof(name[0]); ++i) {
        lf.lfFaceName[i] = name[i];
    }
    auto face = FontLibrary::instance().face_for(lf);
    if (!face) {
        return nullptr;
    }
    auto f = std::make_shared<Font>(lf, std::move(face));
    f->stock = true;
    return HandleTable::instance().add(f);
}

Stock& stock() {
    // The language runs this initialiser once even if threads race to it. Nothing called inside
    // may ask for a stock object, because re-entering the initialiser is undefined.
    static Stock* s = [] {
        auto* st = new Stock;  // lives as long as the process
        st->objects[WHITE_BRUSH] = add_brush(BS_SOLID, RGB(255, 255, 255));
        st->objects[LTGRAY_BRUSH] = add_brush(BS_SOLID, RGB(192, 192, 192));
        st->objects[GRAY_BRUSH] = add_brush(BS_SOLID, RGB(128, 128, 128));
        st->objects[DKGRAY_BRUSH] = add_brush(BS_SOLID, RGB(64, 64, 64));
        st->objects[BLACK_BRUSH] = add_brush(BS_SOLID, RGB(0, 0, 0));
        st->objects[NULL_BRUSH] = add_brush(BS_NULL, RGB(0, 0, 0));
        st->objects[WHITE_PEN] = add_pen(PS_SOLID, RGB(255, 255, 255));
        st->objects[BLACK_PEN] = add_pen(PS_SOLID, RGB(0, 0, 0));
        st->objects[NULL_PEN] = add_pen(PS_NULL, RGB(0, 0, 0));
        st->objects[SYSTEM_FONT] = add_system_font();
        auto bm = std::make_shared<Bitmap>(Surface::create(1, 1, 32, false));
        bm->stock = true;
        // Reports one bit per pixel while the memory behind it is 32-bit.
        bm->reported_bits_per_pixel = 1;
        st->bitmap = static_cast<HBITMAP>(HandleTable::instance().add(bm));
        return st;
    }();
    return *s;
}

}  // namespace

HGDIOBJ stock_object(int which) {
    if (which < 0 || which >= kStockCount) {
        return nullptr;
    }
    return stock().objects[which];
}

HBITMAP stock_bitmap() {
    return stock().bitmap;
}

}  // namespace tess::platform::gdi
