// SDL stays inside this file: the rest of the emulator sees only the
// device. Mouse points are divided by the zoom into screen points; text the
// host keyboard makes becomes characters of the focused window, and the
// editing keys become the device's key presses.
#include "emulator/SdlFrontEnd.h"

#include <SDL2/SDL.h>

#include "emulator/Digitiser.h"

#include <deque>
#include <mutex>
#include <vector>

#include "platform/device/MessageBoxes.h"
#include "platform/device/MessagePump.h"
#include "platform/device/Screen.h"
#include "platform/device/Utf.h"

namespace tess::emulator {

namespace {

// The device keys that the host keyboard's keys stand for.
BYTE device_key(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
            return VK_LEFT;
        case SDLK_RIGHT:
            return VK_RIGHT;
        case SDLK_UP:
            return VK_UP;
        case SDLK_DOWN:
            return VK_DOWN;
        case SDLK_BACKSPACE:
            return VK_BACK;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return VK_RETURN;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return VK_SHIFT;
        default:
            return 0;
    }
}

// A message box drawn with the device's own text drawing into a bitmap of
// the screen's format, then laid over the screen's copy.
class BoxOverlay {
  public:
    void push(const device::MessageBoxRecord& record) {
        std::lock_guard lock(mutex_);
        boxes_.push_back(record);
    }
    bool dismiss() {
        std::lock_guard lock(mutex_);
        if (boxes_.empty())
            return false;
        boxes_.pop_front();
        return true;
    }
    // Draws the first waiting box over `pixels` (width × height, 0x00RRGGBB).
    void draw(std::vector<uint32_t>& pixels, int width, int height, const DeviceLook& look) {
        device::MessageBoxRecord box;
        {
            std::lock_guard lock(mutex_);
            if (boxes_.empty())
                return;
            box = boxes_.front();
        }
        const int s = look.scale;
        const int w = width - 20 * s, h = 90 * s;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = -h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HDC dc = CreateCompatibleDC(nullptr);
        if (bitmap == nullptr || dc == nullptr || bits == nullptr) {
            if (dc)
                DeleteDC(dc);
            if (bitmap)
                DeleteObject(bitmap);
            return;
        }
        HGDIOBJ old = SelectObject(dc, bitmap);
        RECT all{0, 0, w, h};
        HBRUSH frame = CreateSolidBrush(RGB(16, 40, 96));
        FillRect(dc, &all, frame);
        DeleteObject(frame);
        RECT inner{s, s, w - s, h - s};
        HBRUSH paper = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(dc, &inner, paper);
        DeleteObject(paper);
        HFONT font = create_shell_font(12 * s, false);
        HGDIOBJ old_font = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        std::u16string text = box.caption.empty() ? box.text : box.caption + u"\n" + box.text;
        RECT area{6 * s, 6 * s, w - 6 * s, h - 22 * s};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
                  DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
        RECT ok{0, h - 22 * s, w, h - 4 * s};
        DrawTextW(dc, u"[ OK ]", -1, &ok, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, old_font);
        DeleteObject(font);
        const int left = (width - w) / 2, top = (height - h) / 2;
        const auto* src = static_cast<const uint32_t*>(bits);
        for (int y = 0; y < h && top + y < height; ++y) {
            for (int x = 0; x < w && left + x < width; ++x)
                pixels[static_cast<size_t>((top + y) * width + left + x)] =
                    src[static_cast<size_t>(y * w + x)] & 0xFFFFFF;
        }
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }

  private:
    std::mutex mutex_;
    std::deque<device::MessageBoxRecord> boxes_;
};

// One window per process: the boxes wait here from the device's start on.
BoxOverlay& waiting_boxes() {
    static BoxOverlay* boxes = new BoxOverlay;
    return *boxes;
}

}  // namespace

void SdlFrontEnd::collect_message_boxes() {
    device::MessageBoxes::set_listener(
        [](const device::MessageBoxRecord& record) { waiting_boxes().push(record); });
}

SdlFrontEnd::SdlFrontEnd(Emulator& emulator, int zoom) : emulator_(emulator), zoom_(zoom) {}

int SdlFrontEnd::run() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error_ = SDL_GetError();
        return 1;
    }
    auto screen = device::Screen::current();
    const int w = screen->width(), h = screen->height();
    SDL_Window* window = SDL_CreateWindow("Tessarine device", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, w * zoom_, h * zoom_, 0);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (renderer == nullptr && window != nullptr)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                                        SDL_TEXTUREACCESS_STREAMING, w, h)
                                    : nullptr;
    if (texture == nullptr) {
        error_ = SDL_GetError();
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    BoxOverlay& boxes = waiting_boxes();
    collect_message_boxes();
    SDL_StartTextInput();

    Digitiser pen;
    std::vector<uint32_t> frame(static_cast<size_t>(w) * static_cast<size_t>(h));
    bool running = true;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT && !boxes.dismiss())
                        pen.down(e.button.x / zoom_, e.button.y / zoom_);
                    break;
                case SDL_MOUSEMOTION:
                    if (pen.is_down())
                        pen.move(e.motion.x / zoom_, e.motion.y / zoom_);
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && pen.is_down())
                        pen.up(e.button.x / zoom_, e.button.y / zoom_);
                    break;
                case SDL_TEXTINPUT: {
                    // Characters of the host keyboard, as UTF-8; the editing
                    // keys come as key presses below.
                    std::u16string text = platform::from_utf8(e.text.text);
                    if (HWND focus = GetFocus()) {
                        for (char16_t c : text)
                            PostMessageW(focus, WM_CHAR, c, 1);
                    }
                    break;
                }
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    if (BYTE vk = device_key(e.key.keysym.sym))
                        keybd_event(vk, 0, e.type == SDL_KEYUP ? KEYEVENTF_KEYUP : 0, 0);
                    break;
                default:
                    break;
            }
        }
        // A mouse that rests sends nothing; the digitiser it stands for
        // goes on reporting.
        pen.sample_due();
        device::MessagePump::dispatch_pending();
        std::copy(screen->pixels(), screen->pixels() + frame.size(), frame.begin());
        boxes.draw(frame, w, h, emulator_.look());
        SDL_UpdateTexture(texture, nullptr, frame.data(), w * 4);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        SDL_Delay(8);
    }
    device::MessageBoxes::set_listener(nullptr);
    SDL_StopTextInput();
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace tess::emulator
