// SDL stays inside this file: the rest of the emulator sees only the
// device. The renderer's logical size is the device screen's, so SDL gives
// mouse points in screen points whatever the window's size; text the host
// keyboard makes becomes characters of the focused window, and the editing
// keys become the device's key presses.
#include "emulator/SdlFrontEnd.h"

#include <SDL2/SDL.h>

#include "emulator/Digitiser.h"
#include "emulator/MessageBoxView.h"
#include "emulator/WindowFit.h"

#include <cstdio>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/device/MenuViews.h"
#include "platform/device/MessageBoxes.h"
#include "platform/device/MessagePump.h"
#include "platform/device/KeyInput.h"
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

// The device's message boxes that wait to be read, the first one shown.
class BoxOverlay {
  public:
    void push(const device::MessageBoxRecord& record) {
        std::lock_guard lock(mutex_);
        boxes_.push_back(record);
    }
    // The first waiting box, laid out for the device's screen.
    std::optional<MessageBoxView> front(const DeviceLook& look) {
        std::lock_guard lock(mutex_);
        if (boxes_.empty())
            return std::nullopt;
        return MessageBoxView(boxes_.front(), look);
    }
    void dismiss() {
        std::lock_guard lock(mutex_);
        if (!boxes_.empty())
            boxes_.pop_front();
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

namespace {

std::optional<HostArea> host_area() {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(0, &r) != 0)
        return std::nullopt;
    return HostArea{r.x, r.y, r.w, r.h};
}

}  // namespace

int SdlFrontEnd::run() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error_ = SDL_GetError();
        return 1;
    }
    auto screen = device::Screen::current();
    const int w = screen->width(), h = screen->height();
    const std::optional<HostArea> host = host_area();
    const WindowPlace place = fit_window(w, h, zoom_, host);
    if (place.reduced)
        std::fprintf(stderr,
                     "tessarine-emulator: the device's window is shown %dx%d to fit the "
                     "screen\n",
                     place.width, place.height);
    SDL_Window* window =
        SDL_CreateWindow("Tessarine device", host ? place.x : SDL_WINDOWPOS_CENTERED,
                         host ? place.y : SDL_WINDOWPOS_CENTERED, place.width, place.height, 0);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (renderer == nullptr && window != nullptr)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                                        SDL_TEXTUREACCESS_STREAMING, w, h)
                                    : nullptr;
    if (texture != nullptr && SDL_RenderSetLogicalSize(renderer, w, h) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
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
                    if (e.button.button != SDL_BUTTON_LEFT)
                        break;
                    if (auto box = boxes.front(emulator_.look())) {
                        // A box is modal: only its buttons take the tap.
                        if (box->button_at(e.button.x, e.button.y) != 0)
                            boxes.dismiss();
                    } else {
                        pen.down(e.button.x, e.button.y);
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (pen.is_down())
                        pen.move(e.motion.x, e.motion.y);
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && pen.is_down())
                        pen.up(e.button.x, e.button.y);
                    break;
                case SDL_TEXTINPUT: {
                    // Characters of the host keyboard, as UTF-8; the editing
                    // keys come as key presses below.
                    std::u16string text = platform::from_utf8(e.text.text);
                    for (char16_t c : text)
                        device::KeyInput::type_character(c);
                    break;
                }
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    // The host's Escape is the device's Back key, for the
                    // program in front whose bar asked for it.
                    if (e.key.keysym.sym == SDLK_ESCAPE && e.key.repeat == 0)
                        device::MenuViews::press_back(e.type == SDL_KEYDOWN);
                    else if (BYTE vk = device_key(e.key.keysym.sym))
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
        if (auto box = boxes.front(emulator_.look()))
            box->draw(frame, w, h);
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
