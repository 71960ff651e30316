#include "skin/controls/button/ControlButtonImplCaptionSmartphone.h"

#include <cstdint>

#include "common/log/Log.h"
#include "skin/controls/button/ControlButtonBase.h"

namespace tess::skin {

namespace {

// What the title bar takes as "repaint the title".
constexpr WPARAM kTrayRepaintTitle = 4;

}  // namespace

ControlButtonImplCaptionSmartphone::ControlButtonImplCaptionSmartphone(ControlButtonBase& button)
    : ControlButtonImplCaption(button) {
    // The Pocket PC part has set the title already: only the title bar is
    // left to tell.
    tell_title_bar(button.text());
}

void ControlButtonImplCaptionSmartphone::on_text_changed(const std::u16string& text) {
    ControlButtonImplCaption::on_text_changed(text);
    tell_title_bar(text);
}

void ControlButtonImplCaptionSmartphone::tell_title_bar(const std::u16string& text) const {
    get_log()
        .write(u"Setting gext of hwnd=")
        .write(reinterpret_cast<uintptr_t>(form_window()))
        .write(u" to {")
        .write(text)
        .write(u"}\n");
    if (HWND tray = FindWindowW(u"tray", u"tray")) {
        PostMessageW(tray, WM_USER, kTrayRepaintTitle, 0);
    }
}

}  // namespace tess::skin
