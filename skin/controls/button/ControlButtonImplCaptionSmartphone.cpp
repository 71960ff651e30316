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
    retitle(button.text());
}

void ControlButtonImplCaptionSmartphone::on_text_changed(const std::u16string& text) {
    retitle(text);
}

void ControlButtonImplCaptionSmartphone::retitle(const std::u16string& text) const {
    set_title(text);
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
