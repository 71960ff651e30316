/*
 * Splits the command line into the tool's own options and the positional arguments, the first of
 * which names the subcommand. parse_tool_options goes through the arguments once, from left to
 * right, and hands each option that takes a value to apply_option, which checks it and stores it.
 * The first mistake stops the parse and leaves its message in error, with the rest of the result
 * only partly filled, so callers have to look at error first.
 */
#include "tools/tessarine/ToolOptions.h"

#include "platform/device/DecimalNumber.h"

#include <filesystem>
#include <string_view>

namespace tess::tool {

const char* const tool_options_usage =
    "options:\n"
    "  --device ROOT                     device root (default: $TESSARINE_DEVICE)\n"
    "  --screen WxH                      screen size in pixels, for this run only\n"
    "  --large                           480x640 at 192 DPI, for this run only\n"
    "  --dpi N                           logical pixels per inch, for this run only\n"
    "  --device-class pocketpc|smartphone\n"
    "  --os-version N[.M]                platform version, for this run only\n";

namespace {

// A decimal number in [1, max], nothing else (no sign, no blanks).
std::optional<int> parse_count(std::string_view text, int max) {
    return device::parse_decimal(text, 1, max);
}

// The same, but 0 is allowed (minor versions).
std::optional<int> parse_minor(std::string_view text) {
    // parse_count starts at 1, so a zero has to be let through separately.
    return text == "0" ? std::optional<int>(0) : parse_count(text, 1000);
}

constexpr int max_screen_side = 4096;
constexpr int max_dpi = 1000;
constexpr int max_os_major = 1000;

// Checks and stores one option; returns an error message, or empty when the value was taken.
std::string apply_option(std::string_view name, std::string_view value, ToolOptions& options) {
    device::SettingsOverrides& o = options.overrides;
    if (name == "--device") {
        if (value.empty()) {
            return "--device needs a folder";
        }
        // The tool looks at a device; it never makes one up at a mistyped
        // path.
        std::error_code ec;
        if (!std::filesystem::is_directory(std::filesystem::path(std::string(value)), ec)) {
            return "--device " + std::string(value) + ": no such device root (not a folder)";
        }
        options.device_root = std::string(value);
    } else if (name == "--screen") {
        auto size = device::parse_dimensions(value, 1, max_screen_side);
        if (!size) {
            return "--screen wants WIDTHxHEIGHT, each 1 to 4096";
        }
        o.screen_width = size->first;
        o.screen_height = size->second;
    } else if (name == "--dpi") {
        auto dpi = parse_count(value, max_dpi);
        if (!dpi) {
            return "--dpi wants a number from 1 to 1000";
        }
        o.dpi = dpi;
    } else if (name == "--device-class") {
        auto device_class = device::parse_device_class(value);
        if (!device_class) {
            return "--device-class wants pocketpc or smartphone";
        }
        o.device_class = device_class;
    } else if (name == "--os-version") {
        size_t dot = value.find('.');
        // Without a dot, find gives npos and substr takes the whole text. So "5.2" is read as
        // major 5 and minor 2, and "5" as major 5 with the minor left at 0.
        auto major = parse_count(value.substr(0, dot), max_os_major);
        std::optional<int> minor = 0;
        if (dot != std::string_view::npos) {
            minor = parse_minor(value.substr(dot + 1));
        }
        if (!major || !minor) {
            return "--os-version wants N or N.M";
        }
        o.os_major = major;
        o.os_minor = minor;
    }
    return {};
}

// Has to match the names apply_option handles: it returns no error for a name it does not know, so
// one listed only here would be accepted and ignored.
bool takes_value(std::string_view name) {
    return name == "--device" || name == "--screen" || name == "--dpi" ||
           name == "--device-class" || name == "--os-version";
}

}  // namespace

ToolOptions parse_tool_options(const std::vector<std::string>& args) {
    ToolOptions options;
    bool options_ended = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // A single dash does not make an option, so "-" and "-x" are positional.
        if (options_ended || arg.size() < 2 || arg.substr(0, 2) != "--") {
            options.positional.emplace_back(arg);
            continue;
        }
        // Everything after this is positional. It lets a subcommand receive an argument such as
        // --large, which the tool would otherwise take for itself even after the subcommand's
        // name.
        if (arg == "--") {
            options_ended = true;
            continue;
        }
        if (arg == "--help") {
            options.help = true;
            continue;
        }
        if (arg == "--large") {
            // Options are applied in the order given, so a --dpi after --large has the last word.
            device::use_large_screen(options.overrides);
            continue;
        }
        // "--dpi=192" splits into the name --dpi and the value 192; without an equals sign the
        // name is the whole argument.
        size_t eq = arg.find('=');
        std::string_view name = arg.substr(0, eq);
        if (!takes_value(name) && !options.positional.empty()) {
            // After the subcommand's name, options the tool does not know
            // are the subcommand's own ("picture --folder DIR").
            options.positional.emplace_back(arg);
            continue;
        }
        if (!takes_value(name)) {
            options.error = "unknown option " + std::string(name);
            return options;
        }
        std::string_view value;
        if (eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken as it is, even if it starts with two dashes.
            value = args[++i];
        } else {
            options.error = std::string(name) + " needs a value";
            return options;
        }
        options.error = apply_option(name, value, options);
        if (!options.error.empty()) {
            return options;
        }
    }
    return options;
}

}  // namespace tess::tool
