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
    return call.print({{"root", Device::root().string()},
                       {"screen", {s.screen_width, s.screen_height}},
                       {"dpi", s.dpi},
                       {"device_class", tess::device::device_class_name(s.device_class)},
                       {"os_version", {s.os_major, s.os_minor}}});
}

const tess::tool::SubcommandRegistration device_command{"device", "", run_device};

}  // namespace
