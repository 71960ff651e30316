// Device contexts and the objects selected into them: creation, selection,
// deletion and description. Every handle goes through the handle table, so
// a stale or foreign handle makes the call fail.
#include <cstring>

#include "Bitmap.h"
#include "Brush.h"
#include "DeviceContext.h"
#include "Font.h"
#include "Pen.h"
#include "Region.h"
#include "StockObjects.h"
#include "Device.h"

using namespace tess::platform;
using namespace tess::platform::gdi;

namespace {

void set_error(DWORD code) {
    SetLastError(code);
}

// The cast is unchecked, so T must be the class that the object's kind names; DeleteObject calls
// this only from the matching case.
template <class T>
bool is_stock(const std::shared_ptr<HandleObject>& object) {
    return static_cast<const T&>(*object).stock;
}

// Applies the region's rectangles as the context's clip (a copy: the region
// stays the caller's).
int select_clip(DeviceContext& dc, const Region* region) {
    // Null drops the caller's clip, whereas a region without rectangles stores an empty list.
    if (region == nullptr) {
        dc.user_clip.reset();
    } else {
        dc.user_clip = region->rects;
    }
    // Must run before the return, because the answer describes the context's resulting clip and
    // not the region passed in: no rectangles is NULLREGION, one is SIMPLEREGION, more is
    // COMPLEXREGION.
    dc.update_clip();
    return dc.clip.empty() ? NULLREGION : dc.clip.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

extern "C" {

// The argument is only checked: null is accepted, a dead handle is not, and nothing is copied from
// the given context. The new one starts with stock objects in every slot, so SelectObject has a
// previous handle to return from the first call on.
HDC CreateCompatibleDC(HDC hdc) {
    if (hdc != nullptr && !find_dc(hdc)) {
        set_error(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto dc = std::make_shared<DeviceContext>(DeviceContext::Kind::Memory);
    HBITMAP bm = stock_bitmap();
    dc->attach_bitmap(bm, HandleTable::instance().get<Bitmap>(bm));
    // Each slot holds a pair that must change together: the handle, which is reported to callers,
    // and the shared pointer, which keeps the object alive after its handle is gone.
    dc->brush_handle = static_cast<HBRUSH>(stock_object(WHITE_BRUSH));
    dc->brush = HandleTable::instance().get<Brush>(dc->brush_handle);
    dc->pen_handle = static_cast<HPEN>(stock_object(BLACK_PEN));
    dc->pen = HandleTable::instance().get<Pen>(dc->pen_handle);
    dc->font_handle = static_cast<HFONT>(stock_object(SYSTEM_FONT));
    dc->font = HandleTable::instance().get<Font>(dc->font_handle);
    return static_cast<HDC>(HandleTable::instance().add(dc));
}

// Accepts memory contexts only; any other kind fails with ERROR_INVALID_HANDLE.
BOOL DeleteDC(HDC hdc) {
    auto dc = find_dc(hdc);
    if (!dc || dc->kind != DeviceContext::Kind::Memory) {
        set_error(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    HandleTable::instance().remove(hdc, HandleKind::DeviceContext);
    // The bitmap's back link has to be cleared, or DeleteObject would go on refusing the bitmap
    // and no other context could select it. The local pointer keeps the context alive after its
    // handle is removed, so the comparison is still valid here.
    if (dc->bitmap && dc->bitmap->selected_into == dc.get()) {
        dc->bitmap->selected_into = nullptr;
    }
    return TRUE;
}

// The kind of the object decides which slot is replaced. For bitmaps, brushes, pens and fonts the
// previous handle comes back, so a caller can restore it later. Both handles are looked up before
// anything changes, so a failed call leaves the context as it was.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    auto dc = find_dc(hdc);
    auto obj = HandleTable::instance().find_any(object);
    if (!dc || !obj) {
        set_error(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    switch (obj->kind()) {
        case HandleKind::Bitmap: {
            auto bm = std::static_pointer_cast<Bitmap>(obj);
            // A bitmap goes only into a memory context and into one context at a time. Selecting
            // it again into the context that already holds it is allowed.
            if (dc->kind != DeviceContext::Kind::Memory ||
                (bm->selected_into != nullptr && bm->selected_into != dc.get())) {
                set_error(ERROR_INVALID_PARAMETER);
                return nullptr;
            }
            // Read before attach_bitmap, which puts the new bitmap in this slot.
            HGDIOBJ previous = dc->bitmap_handle;
            dc->attach_bitmap(static_cast<HBITMAP>(object), std::move(bm));
            return previous;
        }
        case HandleKind::Brush: {
            HGDIOBJ previous = dc->brush_handle;
            dc->brush_handle = static_cast<HBRUSH>(object);
            dc->brush = std::static_pointer_cast<Brush>(obj);
            return previous;
        }
        case HandleKind::Pen: {
            HGDIOBJ previous = dc->pen_handle;
            dc->pen_handle = static_cast<HPEN>(object);
            dc->pen = std::static_pointer_cast<Pen>(obj);
            return previous;
        }
        case HandleKind::Font: {
            HGDIOBJ previous = dc->font_handle;
            dc->font_handle = static_cast<HFONT>(object);
            dc->font = std::static_pointer_cast<Font>(obj);
            return previous;
        }
        case HandleKind::Region: {
            // Selecting a region sets the clip and answers its complexity.
            int result = select_clip(*dc, static_cast<const Region*>(obj.get()));
            // This is a small number in the shape of a handle, for instance 2 for SIMPLEREGION,
            // and must not be passed back to SelectObject as a previous object.
            return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(result));
        }
        default:
            set_error(ERROR_INVALID_HANDLE);
            return nullptr;
    }
}

// Deleting a stock object reports success but removes nothing, so its handle stays usable for
// everyone else. Bitmaps are the one kind refused while selected.
BOOL DeleteObject(HGDIOBJ object) {
    auto obj = HandleTable::instance().find_any(object);
    if (!obj) {
        set_error(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    HandleKind kind = obj->kind();
    switch (kind) {
        case HandleKind::Bitmap: {
            const auto& bm = static_cast<const Bitmap&>(*obj);
            if (bm.stock) {
                return TRUE;
            }
            // A bitmap still selected into a context cannot go.
            if (bm.selected_into != nullptr) {
                set_error(ERROR_INVALID_PARAMETER);
                return FALSE;
            }
            break;
        }
        case HandleKind::Brush:
            if (is_stock<Brush>(obj))
                return TRUE;
            break;
        case HandleKind::Pen:
            if (is_stock<Pen>(obj))
                return TRUE;
            break;
        case HandleKind::Font:
            if (is_stock<Font>(obj))
                return TRUE;
            break;
        case HandleKind::Region:
            break;
        // Device contexts end up here; they are released through DeleteDC.
        default:
            set_error(ERROR_INVALID_HANDLE);
            return FALSE;
    }
    // A pen, brush or font still selected somewhere stays alive in that
    // context until it is replaced; only the handle goes.
    HandleTable::instance().remove(object, kind);
    return TRUE;
}

// Returns the number of bytes written, or 0 on failure. With a null buffer it returns the size
// needed, so a caller can ask first and allocate after. Each structure is built or held on this
// side and copied with memcpy, which asks no alignment of the caller's buffer.
int GetObjectW(HGDIOBJ object, int size, LPVOID out) {
    auto obj = HandleTable::instance().find_any(object);
    if (!obj) {
        set_error(ERROR_INVALID_HANDLE);
        return 0;
    }
    switch (obj->kind()) {
        case HandleKind::Bitmap: {
            const auto& bm = static_cast<const Bitmap&>(*obj);
            const Surface& s = *bm.surface;
            BITMAP info{};
            info.bmWidth = s.width();
            info.bmHeight = s.height();
            info.bmPlanes = 1;
            info.bmBitsPixel = static_cast<WORD>(bm.reported_bits_per_pixel);
            // Only a DIB section exposes its real stride and pixel memory; for other bitmaps
            // bmBits stays null.
            if (bm.dib_section) {
                info.bmWidthBytes = static_cast<LONG>(s.memory_stride());
                info.bmBits = s.memory();
            } else {
                // Rows are rounded up to whole 16-bit words: 5 pixels at 24 bits are 120 bits,
                // (120 + 15) / 16 = 8 words, so 16 bytes.
                info.bmWidthBytes = ((s.width() * bm.reported_bits_per_pixel + 15) / 16) * 2;
            }
            if (out == nullptr) {
                return bm.dib_section ? sizeof(DIBSECTION) : sizeof(BITMAP);
            }
            // A DIB section with a buffer too small for DIBSECTION falls through and is described
            // by a plain BITMAP if that fits.
            if (bm.dib_section && size >= static_cast<int>(sizeof(DIBSECTION))) {
                DIBSECTION ds{};
                ds.dsBm = info;
                ds.dsBmih = bm.dib_header;
                std::memcpy(ds.dsBitfields, bm.dib_masks, sizeof(ds.dsBitfields));
                std::memcpy(out, &ds, sizeof(ds));
                return sizeof(DIBSECTION);
            }
            if (size < static_cast<int>(sizeof(BITMAP))) {
                set_error(ERROR_INSUFFICIENT_BUFFER);
                return 0;
            }
            std::memcpy(out, &info, sizeof(info));
            return sizeof(BITMAP);
        }
        case HandleKind::Brush: {
            const auto& b = static_cast<const Brush&>(*obj);
            LOGBRUSH lb{b.style, b.colour, 0};
            if (out == nullptr)
                return sizeof(LOGBRUSH);
            if (size < static_cast<int>(sizeof(LOGBRUSH)))
                return 0;
            std::memcpy(out, &lb, sizeof(lb));
            return sizeof(LOGBRUSH);
        }
        case HandleKind::Pen: {
            const auto& p = static_cast<const Pen&>(*obj);
            // LOGPEN carries its width in a POINT, of which only x is used.
            LOGPEN lp{static_cast<UINT>(p.style), POINT{p.width, 0}, p.colour};
            if (out == nullptr)
                return sizeof(LOGPEN);
            if (size < static_cast<int>(sizeof(LOGPEN)))
                return 0;
            std::memcpy(out, &lp, sizeof(lp));
            return sizeof(LOGPEN);
        }
        case HandleKind::Font: {
            const auto& f = static_cast<const Font&>(*obj);
            if (out == nullptr)
                return sizeof(LOGFONTW);
            if (size < static_cast<int>(sizeof(LOGFONTW)))
                return 0;
            std::memcpy(out, &f.logfont, sizeof(LOGFONTW));
            return sizeof(LOGFONTW);
        }
        default:
            set_error(ERROR_INVALID_HANDLE);
            return 0;
    }
}

// An unknown handle simply gives 0, without setting the last error.
DWORD GetObjectType(HGDIOBJ object) {
    auto obj = HandleTable::instance().find_any(object);
    if (!obj) {
        return 0;
    }
    switch (obj->kind()) {
        case HandleKind::Pen:
            return OBJ_PEN;
        case HandleKind::Brush:
            return OBJ_BRUSH;
        case HandleKind::Font:
            return OBJ_FONT;
        case HandleKind::Bitmap:
            return OBJ_BITMAP;
        case HandleKind::Region:
            return OBJ_REGION;
        case HandleKind::DeviceContext:
            // Contexts share one handle kind, so the memory type is told apart by the context's
            // own kind field.
            return static_cast<const DeviceContext&>(*obj).kind == DeviceContext::Kind::Memory
                       ? OBJ_MEMDC
                       : OBJ_DC;
        default:
            return 0;
    }
}

HGDIOBJ GetStockObject(int which) {
    return stock_object(which);
}

// Reports handles without changing the selection. A clip region was copied when selected, so there
// is no region handle to give back.
HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
    auto dc = find_dc(hdc);
    if (!dc) {
        return nullptr;
    }
    switch (type) {
        case OBJ_PEN:
            return dc->pen_handle;
        case OBJ_BRUSH:
            return dc->brush_handle;
        case OBJ_FONT:
            return dc->font_handle;
        case OBJ_BITMAP:
            return dc->bitmap_handle;
        default:
            return nullptr;
    }
}

// The context is only checked for being live; the answers describe the device and are the same for
// every context.
int GetDeviceCaps(HDC hdc, int index) {
    if (!find_dc(hdc)) {
        set_error(ERROR_INVALID_HANDLE);
        return 0;
    }
    tess::device::DeviceSettings settings;
    // Before the device has booted, the default settings answer instead.
    if (tess::device::Device::booted()) {
        settings = tess::device::Device::settings();
    }
    switch (index) {
        case TECHNOLOGY:
            return DT_RASDISPLAY;
        case HORZRES:
            return settings.screen_width;
        case VERTRES:
            return settings.screen_height;
        // Millimetres from pixels at the device's resolution.
        case HORZSIZE:
            // An inch is 25.4 mm, scaled by ten to stay in integers: 1920 pixels at 96 dpi give
            // 1920 × 254 / 960 = 508 mm. The division truncates, and dpi must not be zero.
            return settings.screen_width * 254 / (settings.dpi * 10);
        case VERTSIZE:
            return settings.screen_height * 254 / (settings.dpi * 10);
        case BITSPIXEL:
            return 32;
        case PLANES:
            return 1;
        // GDI's answer for a device with more than 8 bits per pixel.
        case NUMCOLORS:
            return -1;
        case RASTERCAPS:
            return RC_BITBLT | RC_STRETCHBLT;
        // One resolution serves both axes, so pixels are square.
        case LOGPIXELSX:
        case LOGPIXELSY:
            return settings.dpi;
        default:
            return 0;
    }
}

}  // extern "C"
