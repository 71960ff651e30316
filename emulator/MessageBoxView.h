// A device message box as the emulator's window shows it over the screen:
// a frame with the caption in its title bar, the text wrapped below it,
// and the box's buttons (OK; Yes and No; ...) drawn as buttons, the one
// that answered marked as the default. The box is modal: only a tap on one
// of its buttons dismisses it, and other taps go nowhere.
//
// Headless devices answer a box at once (see MessageBoxes.h); the window
// shows it afterwards so that a person reads what the program said.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "emulator/DeviceLook.h"
#include "platform/device/MessageBoxes.h"

namespace tess::emulator {

class MessageBoxView {
  public:
    struct Button {
        int id = 0;  // IDOK, IDYES, ...
        std::u16string label;
        RECT rect{};  // on the screen
    };

    MessageBoxView(const device::MessageBoxRecord& record, const DeviceLook& look);

    // The box's outline and its parts, on the screen.
    RECT frame() const { return frame_; }
    RECT title_bar() const { return title_; }
    RECT text_area() const { return text_; }
    const std::vector<Button>& buttons() const { return buttons_; }
    // The button under a screen point; 0 for none.
    int button_at(int x, int y) const;

    // Draws the box over a copy of the screen (`width` × `height` pixels,
    // 0x00RRGGBB, rows top to bottom).
    void draw(std::vector<uint32_t>& pixels, int width, int height) const;

  private:
    // Lays the box out with the text measured in `dc`.
    void lay_out(HDC dc);
    void paint(HDC dc, POINT origin) const;

    device::MessageBoxRecord record_;
    DeviceLook look_;
    RECT frame_{}, title_{}, text_{};
    std::vector<Button> buttons_;
};

}  // namespace tess::emulator
