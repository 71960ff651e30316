// A device context: where drawing goes (a surface and the offset from
// logical to surface coordinates), what clips it, and the drawing state
// (selected objects, colours, modes, current position).
//
// Clipping has two layers, as on the device: the system clip (a memory
// context's bitmap bounds, or the visible screen rectangles of a window)
// and the clip region the program selects, kept in logical coordinates.
// Their intersection is computed once per change into `clip`, which is what
// every drawing loop walks.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "../HandleTable.h"
#include "Bitmap.h"
#include "Brush.h"
#include "Pen.h"
#include "Surface.h"
#include "win/gdi.h"

namespace tess::platform::gdi {

class Font;

class DeviceContext : public HandleObject {
  public:
    static constexpr HandleKind kKind = HandleKind::DeviceContext;
    enum class Kind { Memory, Window };

    explicit DeviceContext(Kind k) : HandleObject(kKind), kind(k) {}
    ~DeviceContext() override;

    Kind kind;
    std::shared_ptr<Surface> surface;
    POINT origin{0, 0};
    std::vector<RECT> system_clip;
    std::optional<std::vector<RECT>> user_clip;
    std::vector<RECT> clip;

    HBITMAP bitmap_handle = nullptr;
    std::shared_ptr<Bitmap> bitmap;
    HBRUSH brush_handle = nullptr;
    std::shared_ptr<Brush> brush;
    HPEN pen_handle = nullptr;
    std::shared_ptr<Pen> pen;
    HFONT font_handle = nullptr;
    std::shared_ptr<Font> font;

    COLORREF text_colour = RGB(0, 0, 0);
    COLORREF bk_colour = RGB(255, 255, 255);
    int bk_mode = OPAQUE;
    int stretch_mode = BLACKONWHITE;
    POINT position{0, 0};

    // Recomputes `clip` after the surface, the system clip or the user clip changed.
    void update_clip();
    // Puts `b` in as the drawing surface (memory contexts).
    void attach_bitmap(HBITMAP handle, std::shared_ptr<Bitmap> b);
};

// The live context behind `hdc`, or null (stale, foreign, or 0).
std::shared_ptr<DeviceContext> find_dc(HDC hdc);

// Converts between COLORREF (0x00BBGGRR) and surface pixels (0x00RRGGBB).
inline uint32_t to_pixel(COLORREF c) {
    return (c & 0x0000ff00u) | ((c & 0xffu) << 16) | ((c >> 16) & 0xffu);
}
inline COLORREF to_colour(uint32_t p) {
    return (p & 0x0000ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
}

}  // namespace tess::platform::gdi
