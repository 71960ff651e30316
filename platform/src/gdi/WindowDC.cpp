/*
 * Builds a context that draws on the current screen: it wraps the screen's pixels as a surface,
 * records the window, its origin and its clip, selects stock objects and registers the result in
 * the handle table. The other two calls look the handle up again and act only on contexts of the
 * window kind.
 */
#include "WindowDC.h"

#include "DeviceContext.h"
#include "Font.h"
#include "Screen.h"
#include "StockObjects.h"

namespace tess::platform::gdi {

namespace {

// What a window context remembers beside the drawing state.
class WindowDeviceContext : public DeviceContext {
  public:
    // The kind set here is what window_of_dc tests before it casts down to this class, so no other
    // class may carry it.
    WindowDeviceContext() : DeviceContext(Kind::Window) {}
    HWND window = nullptr;
};

}  // namespace

HDC open_window_dc(HWND window, POINT client_origin, std::vector<RECT> visible_screen_rects) {
    auto screen = tess::device::Screen::current();
    if (!screen) {
        return nullptr;
    }
    auto surface = Surface::wrap(screen->pixels(), screen->width(), screen->height(),
                                 static_cast<ptrdiff_t>(screen->width()) * 4, screen);
    if (!surface) {
        return nullptr;
    }
    auto dc = std::make_shared<WindowDeviceContext>();
    dc->window = window;
    dc->surface = std::move(surface);
    dc->origin = client_origin;
    dc->system_clip = std::move(visible_screen_rects);
    HandleTable& table = HandleTable::instance();
    // Handle and object are set as a pair so that both name the same stock brush; pen and font
    // follow the same pattern.
    dc->brush_handle = static_cast<HBRUSH>(stock_object(WHITE_BRUSH));
    dc->brush = table.get<Brush>(dc->brush_handle);
    dc->pen_handle = static_cast<HPEN>(stock_object(BLACK_PEN));
    dc->pen = table.get<Pen>(dc->pen_handle);
    dc->font_handle = static_cast<HFONT>(stock_object(SYSTEM_FONT));
    dc->font = table.get<Font>(dc->font_handle);
    // Comes after origin and system_clip are set and before the handle is given out.
    dc->update_clip();
    return static_cast<HDC>(table.add(dc));
}

void close_window_dc(HDC hdc) {
    auto dc = find_dc(hdc);
    if (dc && dc->kind == DeviceContext::Kind::Window) {
        HandleTable::instance().remove(hdc, HandleKind::DeviceContext);
    }
}

HWND window_of_dc(HDC hdc) {
    auto dc = find_dc(hdc);
    if (!dc || dc->kind != DeviceContext::Kind::Window) {
        return nullptr;
    }
    return static_cast<const WindowDeviceContext&>(*dc).window;
}

}  // namespace tess::platform::gdi
