// The screen's scale factor: 1 when the screen reports 96 logical pixels per
// inch (LOGPIXELSY of its device context), 2 for every other value. The
// keyboard skin's geometry, the fonts, the keyboard's buffers and lens, and
// the device shell's measures are multiplied by it.
#pragma once

namespace tess {

constexpr int scale_factor_of(int logpixelsy) {
    return logpixelsy == 96 ? 1 : 2;
}

// The factor of the primary screen; 1 when there is no screen to ask.
int screen_scale_factor();

}  // namespace tess
