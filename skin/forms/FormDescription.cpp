/*
 * Turns a live form into JSON: describe_form() reads the window's title and client rectangle and
 * nests describe_controls(), which calls describe_control() once for each control in the
 * container.
 */
#include "skin/forms/FormDescription.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "platform/device/Utf.h"
#include "skin/forms/Control.h"
#include "skin/forms/Form.h"
#include "skin/forms/FormBase.h"

namespace tess::skin {

namespace {

std::string utf8(const std::u16string& text) {
    return platform::to_utf8(text);
}

}  // namespace

std::string control_class_name(const Control& control) {
    // typeid on the reference gives the object's actual class. If demangling fails the mangled
    // name is used, and free() accepts the null. tess::skin::ControlPanel is cut after its last ::
    // and gives ControlPanel.
    const char* mangled = typeid(control).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
    std::free(demangled);
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

Description describe_control(const Control& c, bool with_focus) {
    Description out;
    out["name"] = utf8(c.control_name());
    out["class"] = control_class_name(c);
    out["rect"] = {c.position().x, c.position().y, c.size().cx, c.size().cy};
    out["z"] = c.zorder();
    out["tab"] = c.tab_order();
    out["visible"] = c.is_visible();
    out["enabled"] = c.is_enabled();
    out["focusable"] = c.is_focusable();
    if (with_focus) {
        out["focused"] = c.has_focus();
    }
    // Called last, so a control finds the general fields already filled in and can replace them.
    c.describe(out, with_focus);
    return out;
}

Description describe_controls(const FormBase& container, bool with_focus) {
    std::vector<const Control*> list(container.controls().begin(), container.controls().end());
    std::stable_sort(list.begin(), list.end(), [](const Control* a, const Control* b) {
        return a->creation_serial() < b->creation_serial();
    });
    // An explicit array, so an empty container gives [] and not null.
    Description out = Description::array();
    for (const Control* c : list) {
        out.push_back(describe_control(*c, with_focus));
    }
    return out;
}

Description describe_form(const Form& form) {
    Description out;
    out["form"] = utf8(form.container_name());
    int length = GetWindowTextLengthW(form.window());
    // One more unit for the terminating null; the resize then keeps just what was copied, or
    // nothing if the call failed.
    std::u16string title(static_cast<size_t>(std::max(length, 0)) + 1, u'\0');
    title.resize(
        static_cast<size_t>(std::max(GetWindowTextW(form.window(), title.data(), length + 1), 0)));
    out["title"] = utf8(title);
    RECT r{};
    GetClientRect(form.window(), &r);
    POINT origin{0, 0};
    ClientToScreen(form.window(), &origin);
    out["rect"] = {origin.x, origin.y, r.right - r.left, r.bottom - r.top};
    out["controls"] = describe_controls(form, true);
    return out;
}

}  // namespace tess::skin
