// The box is drawn with the device's own text drawing into a bitmap of the
// screen's format, then laid over the screen's copy; the height follows
// the text, up to what the screen holds.
#include "emulator/MessageBoxView.h"

#include <algorithm>

#include "platform/device/Utf.h"

namespace tess::emulator {

namespace {

const COLORREF kFrame = RGB(16, 40, 96);
const COLORREF kTitleText = RGB(255, 255, 255);
const COLORREF kPaper = RGB(255, 255, 255);
const COLORREF kInk = RGB(0, 0, 0);
const COLORREF kButtonFace = RGB(222, 228, 238);
const COLORREF kButtonEdge = RGB(96, 110, 140);

RECT moved(const RECT& r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

RECT shrunk(const RECT& r, int by) {
    return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// A memory context on a top-down 32-bit DIB section of `w` × `h`.
struct Canvas {
    Canvas(int w, int h) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = std::max(w, 1);
        // A negative height puts the top row first in memory, which lets draw() copy rows in
        // order. The lower bound of 1 keeps a zero size from making the creation fail.
        info.bmiHeader.biHeight = -std::max(h, 1);
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc = CreateCompatibleDC(nullptr);
        if (dc && bitmap)
            old = SelectObject(dc, bitmap);
    }
    ~Canvas() {
        if (dc) {
            // The context's first bitmap goes back before the context is deleted, since a bitmap
            // must not be deleted while it is selected.
            if (old)
                SelectObject(dc, old);
            DeleteDC(dc);
        }
        if (bitmap)
            DeleteObject(bitmap);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    bool ok() const { return dc && bitmap && bits; }

    HBITMAP bitmap = nullptr;
    HDC dc = nullptr;
    HGDIOBJ old = nullptr;
    void* bits = nullptr;
};

}  // namespace

MessageBoxView::MessageBoxView(const device::MessageBoxRecord& record, const DeviceLook& look)
    : record_(record), look_(look) {
    // One pixel is enough here: the layout only needs a context to measure text in, and nothing is
    // drawn.
    Canvas measure(1, 1);
    if (measure.ok())
        lay_out(measure.dc);
}

void MessageBoxView::lay_out(HDC dc) {
    const int s = look_.scale;
    // All sizes grow with the scale. At scale 1 on a screen 240 wide the box is 220 wide, with 10
    // left on each side.
    const int w = look_.screen_width - 20 * s;
    const int title_h = 18 * s, pad = 6 * s, button_h = 22 * s, button_w = 60 * s, gap = 6 * s;
    HFONT font = create_shell_font(12 * s, false);
    HGDIOBJ old = SelectObject(dc, font);
    // The width is fixed to the room between the pads; DT_CALCRECT with word breaks then sets the
    // bottom to the height of the wrapped text.
    RECT measured{0, 0, w - 2 * pad, 0};
    DrawTextW(dc, record_.text.c_str(), static_cast<int>(record_.text.size()), &measured,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    RECT one_line{0, 0, w, 0};
    DrawTextW(dc, u"X", 1, &one_line, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(font);
    // Tall texts are cut after the last whole line the screen holds; the
    // buttons stay.
    const int line_h = std::max(1, static_cast<int>(one_line.bottom));
    int most = look_.screen_height - 20 * s - title_h - button_h - 3 * pad;
    // At scale 1 on a screen 320 high, 242 is left for text; with lines of 14 that becomes 238, or
    // 17 lines. The lower bound of one line also keeps the limits of the clamp below in order when
    // the screen is too small.
    most = std::max(most - most % line_h, line_h);
    const int text_h = std::clamp(static_cast<int>(measured.bottom), line_h, most);
    const int h = title_h + pad + text_h + pad + button_h + pad;
    const int left = (look_.screen_width - w) / 2;
    // The box is centred, but its top never goes above the screen, so the title stays visible.
    const int top = std::max(0, (look_.screen_height - h) / 2);
    frame_ = {left, top, left + w, top + h};
    title_ = {left, top, left + w, top + title_h};
    text_ = {left + pad, title_.bottom + pad, left + w - pad, title_.bottom + pad + text_h};

    const std::vector<int> ids = device::MessageBoxes::buttons(record_.type);
    const int n = static_cast<int>(ids.size());
    const int row_w = n * button_w + (n - 1) * gap;
    // The row of buttons is centred as a whole: at scale 1, three buttons take 3 * 60 + 2 * 6 =
    // 192, so in a box 220 wide the first starts 14 from its left edge.
    int x = left + (w - row_w) / 2;
    const int y = text_.bottom + pad;
    for (int id : ids) {
        Button b;
        b.id = id;
        b.label = platform::from_utf8(device::MessageBoxes::button_name(id));
        b.rect = {x, y, x + button_w, y + button_h};
        buttons_.push_back(std::move(b));
        x += button_w + gap;
    }
}

int MessageBoxView::button_at(int x, int y) const {
    for (const Button& b : buttons_) {
        // Right and bottom edges lie outside the button, as usual for a RECT. The gaps between
        // buttons and the rest of the box give 0.
        if (x >= b.rect.left && x < b.rect.right && y >= b.rect.top && y < b.rect.bottom)
            return b.id;
    }
    return 0;
}

// Draws with the box's top-left at `origin` of the context.
void MessageBoxView::paint(HDC dc, POINT origin) const {
    const int s = look_.scale;
    // The stored rectangles are in screen coordinates; taking off the origin moves them into the
    // context's own.
    const int dx = -origin.x, dy = -origin.y;
    fill_rect(dc, moved(frame_, dx, dy), kFrame);
    RECT inner = shrunk(moved(frame_, dx, dy), s);
    // The paper leaves a frame one scale unit wide at the sides and bottom, and starts under the
    // title so that the frame's colour stays as the title bar.
    inner.top = title_.bottom + dy;
    fill_rect(dc, inner, kPaper);

    HFONT bold = create_shell_font(12 * s, true);
    HFONT plain = create_shell_font(12 * s, false);
    // Without this each text would be drawn on a block of the context's background colour.
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ old = SelectObject(dc, bold);
    SetTextColor(dc, kTitleText);
    RECT caption = moved(title_, dx, dy);
    caption.left += 6 * s;
    caption.right -= 6 * s;
    DrawTextW(dc, record_.caption.c_str(), static_cast<int>(record_.caption.size()), &caption,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);

    SelectObject(dc, plain);
    SetTextColor(dc, kInk);
    // DrawTextW clips to this rectangle, which is how a text taller than the layout allowed ends
    // after a whole line.
    RECT text = moved(text_, dx, dy);
    DrawTextW(dc, record_.text.c_str(), static_cast<int>(record_.text.size()), &text,
              DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);

    for (const Button& b : buttons_) {
        RECT r = moved(b.rect, dx, dy);
        // The button that answered has the default's thicker edge.
        const int edge = b.id == record_.result ? 2 * s : s;
        fill_rect(dc, r, kButtonEdge);
        fill_rect(dc, shrunk(r, edge), kButtonFace);
        DrawTextW(dc, b.label.c_str(), static_cast<int>(b.label.size()), &r,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    // The first font is selected again before both are deleted, because a font in use by a context
    // must not be deleted.
    SelectObject(dc, old);
    DeleteObject(bold);
    DeleteObject(plain);
}

void MessageBoxView::draw(std::vector<uint32_t>& pixels, int width, int height) const {
    const int w = frame_.right - frame_.left, h = frame_.bottom - frame_.top;
    // An empty box, or a buffer smaller than width times height, is left untouched; the copy below
    // relies on that size.
    if (w <= 0 || h <= 0 || pixels.size() < static_cast<size_t>(width) * height)
        return;
    Canvas canvas(w, h);
    if (!canvas.ok())
        return;
    // Passing the frame's corner as the origin puts the box at 0, 0 of a canvas that is just as
    // large as the box.
    paint(canvas.dc, {frame_.left, frame_.top});
    const auto* src = static_cast<const uint32_t*>(canvas.bits);
    for (int y = 0; y < h; ++y) {
        const int sy = frame_.top + y;
        // Rows and columns beyond the screen are skipped one by one, so a box larger than the
        // screen is cut at its edges.
        if (sy < 0 || sy >= height)
            continue;
        for (int x = 0; x < w; ++x) {
            const int sx = frame_.left + x;
            // The mask clears the top byte, which holds no colour in a 32-bit bitmap, and keeps
            // the 24 colour bits.
            if (sx >= 0 && sx < width)
                pixels[static_cast<size_t>(sy) * width + sx] =
                    src[static_cast<size_t>(y) * w + x] & 0xFFFFFF;
        }
    }
}

}  // namespace tess::emulator
