// `form SKIN FORM [--workarea WxH] [--resize WxH] [--tab N] [--all]`: a
// form built from a skin as a program builds it, without a window: its
// container with the auto-controls and, with --all, a plain control
// (configured by the form and its name) for every other control of the
// skin form, in name order. Prints
//
//   {"form":NAME,"size":[W,H],"controls":[CONTROL...]}
//
// with each CONTROL {"name","class","rect":[X,Y,W,H],"z","tab","visible",
// "enabled","focusable"} in creation order, a panel adding "controls" for
// its own. Rectangles are in the form's client coordinates after
// anchoring. --resize anchors again in a rectangle of that size; --tab N
// presses Tab N times (Shift+Tab for a negative N) from the initial focus
// and adds "focus", the focused control's name after each press.
//
// A form the skin lacks is the framework's fatal report: its line goes to
// the error stream and the exit status is 1.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

#include "common/log/Gluck.h"
#include "platform/device/DecimalNumber.h"
#include "platform/device/Utf.h"
#include "skin/format/Properties.h"
#include "skin/forms/Control.h"
#include "skin/forms/FormBase.h"
#include "skin/forms/FormDescription.h"
#include "skin/forms/KeyCodes.h"
#include "tools/tessarine/SkinScreen.h"
#include "tools/tessarine/Subcommand.h"

namespace {

using tess::tool::Invocation;
namespace skin = tess::skin;

struct FormArgs {
    std::u16string skin;
    std::u16string form;
    std::optional<SIZE> work_area;
    std::optional<SIZE> resize;
    int tabs = 0;
    bool all = false;
};

// A whole number with an optional minus, at most 9 digits.
std::optional<int> parse_signed(const std::string& text) {
    bool negative = !text.empty() && text[0] == '-';
    auto value =
        tess::device::parse_decimal(std::string_view(text).substr(negative ? 1 : 0), 0, 999999999);
    if (!value) {
        return std::nullopt;
    }
    return negative ? -*value : *value;
}

std::string parse_args(Invocation& call, FormArgs& a) {
    const auto& args = call.args();
    if (args.size() < 2) {
        return "wants a SKIN and a FORM";
    }
    a.skin = call.arg16(0);
    a.form = call.arg16(1);
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string& opt = args[i];
        bool has_value = i + 1 < args.size();
        if (opt == "--workarea" && has_value) {
            if (!(a.work_area = tess::tool::parse_size(args[++i]))) {
                return "--workarea wants WxH";
            }
        } else if (opt == "--resize" && has_value) {
            if (!(a.resize = tess::tool::parse_size(args[++i]))) {
                return "--resize wants WxH";
            }
        } else if (opt == "--tab" && has_value) {
            auto n = parse_signed(args[++i]);
            if (!n) {
                return "--tab wants a whole number";
            }
            a.tabs = *n;
        } else if (opt == "--all") {
            a.all = true;
        } else {
            return "unknown or incomplete option " + opt;
        }
    }
    return {};
}

// The names of the chosen variant's controls that are not auto-controls,
// in name order.
std::vector<std::u16string> other_controls(skin::Properties& p, const std::u16string& form) {
    std::vector<std::u16string> autos;
    for (int i = 0, n = p.auto_control_count(form); i < n; ++i) {
        autos.push_back(p.auto_control_at(form, i).first);
    }
    std::vector<std::u16string> names;
    const skin::SkinBlob& blob = p.impl().blob();
    if (auto node = p.impl().form_node(form)) {
        for (const skin::NodeHead& control : blob.preorder(blob.control_root(*node))) {
            auto name = blob.text(control.name);
            if (name && std::find(autos.begin(), autos.end(), *name) == autos.end()) {
                names.push_back(*name);
            }
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::u16string focused_name(const skin::FormBase& form) {
    return form.focused() != nullptr ? form.focused()->control_name() : u"";
}

int run_form(Invocation& call) {
    FormArgs a;
    if (std::string error = parse_args(call, a); !error.empty()) {
        return call.usage_error(error);
    }
    skin::Properties p(a.skin, tess::tool::screen_size(), a.work_area.value_or(SIZE{0, 0}));
    skin::FormBase form(nullptr, &p, a.form, skin::ConfigMode::Form, nullptr);
    form.create_auto_controls();
    std::vector<std::unique_ptr<skin::Control>> plain;
    if (a.all) {
        for (const std::u16string& name : other_controls(p, a.form)) {
            plain.push_back(std::make_unique<skin::Control>(form, name));
        }
    }
    if (a.resize) {
        form.set_rect(form.origin(), *a.resize);
    }
    std::vector<std::u16string> focus;
    if (a.tabs != 0) {
        // Shift is held on the device around the presses, as a person does.
        bool back = a.tabs < 0;
        if (back) {
            keybd_event(VK_SHIFT, 0, 0, 0);
        }
        for (int i = 0; i < std::abs(a.tabs); ++i) {
            form.on_key_down(skin::key::kTab);
            form.on_key_up(skin::key::kTab);
            focus.push_back(focused_name(form));
        }
        if (back) {
            keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0);
        }
    }

    skin::Description out;
    out["form"] = tess::platform::to_utf8(a.form);
    out["size"] = {form.size().cx, form.size().cy};
    out["controls"] = skin::describe_controls(form, false);
    if (a.tabs != 0) {
        out["focus"] = skin::Description::array();
        for (const std::u16string& name : focus) {
            out["focus"].push_back(tess::platform::to_utf8(name));
        }
    }
    plain.clear();
    return call.print(out);
}

const tess::tool::SubcommandRegistration form_command{
    "form", "SKIN FORM [--workarea WxH] [--resize WxH] [--tab N] [--all]", run_form};

}  // namespace
