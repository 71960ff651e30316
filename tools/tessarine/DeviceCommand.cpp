// `device`: the settings the run sees after the overrides, so that a
// person (or a test) can check what the other subcommands will read.
#include "platform/device/Device.h"
#include "platform/device/Utf.h"
#include "tools/tessarine/Subcommand.h"

namespace {

int run_device(tess::tool::Invocation& call) {
    if (call.arg_count() != 0) {
        return call.usage_error("takes no arguments");
    }
    using tess::device::Device;
    const auto& s = Device::settings();
    tess::tool::JsonWriter json;
    json.begin_object();
    json.key("root").string_utf8(Device::root().string());
    json.key("screen").begin_array().number(s.screen_width).number(s.screen_height).end_array();
    json.key("dpi").number(s.dpi);
    json.key("device_class").string_utf8(tess::device::device_class_name(s.device_class));
    json.key("os_version").begin_array().number(s.os_major).number(s.os_minor).end_array();
    json.end_object();
    return call.print(json);
}

const tess::tool::SubcommandRegistration device_command{"device", "", run_device};

}  // namespace
