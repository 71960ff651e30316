#include "tools/tessarine/Tool.h"

#include <cstdlib>

#include "tools/tessarine/Subcommand.h"
#include "tools/tessarine/ToolOptions.h"

namespace tess::tool {

namespace {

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
    if (options.device_root) {
        root = *options.device_root;
    } else if (const char* env = std::getenv("TESSARINE_DEVICE"); env != nullptr && *env) {
        root = env;
    } else {
        err << "tessarine-tool: no device; give --device ROOT or set TESSARINE_DEVICE\n";
        return 2;
    }
    device::Device::boot(root, options.overrides);
    Invocation call(name, {options.positional.begin() + 1, options.positional.end()}, out, err);
    return it->second.run(call);
}

}  // namespace tess::tool
