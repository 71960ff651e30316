/*
 * Takes a command line through to its exit status. Options are parsed, the subcommand is looked up
 * and the device root is settled first, so a misuse found there returns 2 before a device is
 * booted. The subcommand then runs with fatal lines echoed to the error stream. If it is
 * registered as writing nothing, the device's files are compared before and after.
 */
#include "tools/tessarine/Tool.h"

#include <cstdlib>
#include <filesystem>

#include "common/log/Gluck.h"
#include "platform/device/Device.h"
#include "platform/device/Utf.h"
#include "tools/tessarine/DeviceFiles.h"

#include "tools/tessarine/Subcommand.h"
#include "tools/tessarine/ToolOptions.h"

namespace tess::tool {

namespace {

// The echo callback receives only the line, so the stream of the current run is kept here; it is
// null between runs.
std::ostream* g_fatal_stream = nullptr;

// A fatal report of the system ends the run at once; the log may be off,
// so its line goes to the error stream too.
void echo_fatal(const std::u16string& line) {
    if (g_fatal_stream != nullptr) {
        *g_fatal_stream << platform::to_utf8(line) << std::flush;
    }
}

void print_usage(std::ostream& err) {
    err << "usage: tessarine-tool [options] SUBCOMMAND [ARGS...]\n" << tool_options_usage;
    err << "subcommands (each prints one JSON object on one line):\n";
    for (const auto& [name, subcommand] : subcommands()) {
        err << "  " << name << ' ' << subcommand.usage << '\n';
    }
}

}  // namespace

int run_tool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ToolOptions options = parse_tool_options(args);
    if (!options.error.empty()) {
        err << "tessarine-tool: " << options.error << '\n';
        print_usage(err);
        return 2;
    }
    if (options.help || options.positional.empty()) {
        print_usage(err);
        // Being asked for help is a success; naming no subcommand is a misuse.
        return options.help ? 0 : 2;
    }
    std::string name = options.positional.front();
    auto it = subcommands().find(name);
    if (it == subcommands().end()) {
        err << "tessarine-tool: unknown subcommand " << name << '\n';
        print_usage(err);
        return 2;
    }
    std::string root;
    // --device wins over the environment. parse_tool_options has already checked that its folder
    // exists, so only the variable is tested below; an empty variable counts as unset.
    if (options.device_root) {
        root = *options.device_root;
    } else if (const char* env = std::getenv("TESSARINE_DEVICE"); env != nullptr && *env) {
        root = env;
        std::error_code ec;
        if (!std::filesystem::is_directory(root, ec)) {
            err << "tessarine-tool: TESSARINE_DEVICE " << root
                << ": no such device root (not a folder)\n";
            return 2;
        }
    } else {
        err << "tessarine-tool: no device; give --device ROOT or set TESSARINE_DEVICE\n";
        return 2;
    }
    device::Device::boot(root, options.overrides);
    const bool watch = it->second.writes == Writes::Nothing;
    // Scanned after the boot, so that changes made by booting are not reported as the
    // subcommand's.
    const DeviceFiles before = watch ? DeviceFiles::scan(device::Device::root()) : DeviceFiles();
    Invocation call(name, {options.positional.begin() + 1, options.positional.end()}, out, err);
    // The stream is set before the echo is switched on and cleared after it is switched off, so
    // the callback does not meet a stale one.
    g_fatal_stream = &err;
    set_gluck_echo(echo_fatal);
    const int status = it->second.run(call);
    set_gluck_echo(nullptr);
    g_fatal_stream = nullptr;
    if (watch) {
        for (const std::string& change :
             DeviceFiles::scan(device::Device::root()).changes_since(before)) {
            err << "tessarine-tool " << name
                << ": the system's rules changed the device: " << change << '\n';
        }
    }
    return status;
}

}  // namespace tess::tool
