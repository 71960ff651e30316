/*
 * Turns the argument list into one EmulatorOptions record, from left to right, and stops at the
 * first mistake. The parser reports failure only through the record's error text, so a caller has
 * to look at that before using the other fields, which may be half filled. Numbers go through one
 * helper that checks syntax and range together. Settings of the device are written as overrides,
 * so what the command line leaves out stays untouched, and a later option replaces what an earlier
 * one set.
 */
#include "emulator/EmulatorOptions.h"

#include <charconv>

namespace tess::emulator {

const char* const emulator_usage =
    "usage: tessarine-emulator [options]\n"
    "  --device ROOT          device root (default $TESSARINE_DEVICE, else out/device)\n"
    "  --screen WxH           screen size (default 240x320)\n"
    "  --dpi N                screen density (default 96)\n"
    "  --large                480x640 at 192 DPI\n"
    "  --device-class C       pocketpc (default) or smartphone\n"
    "  --os-version N[.M]     platform version (default 5)\n"
    "  --script FILE          run FILE headless on the virtual clock\n"
    "  --demo DIR             run the built-in demo headless, screenshots into DIR\n"
    "  --headless             no window even with a display: run the demo\n"
    "  --zoom N               window enlargement (default 2 under 480 pixels wide)\n"
    "  --lenspanel FILE       keyboard library to place on the device\n"
    "  --panelconf FILE       settings program to place on the device\n"
    "  --reset-resources      lay the resource tree anew, the user's layouts,\n"
    "                         layout list and language files included\n"
    "Exit status: 0 done, 1 an expectation failed, 2 a command could not be\n"
    "carried out, 3 the device could not start, the command line is wrong or\n"
    "the script cannot be read.\n";

namespace {

// Accepts the text only if from_chars consumes all of it, so "96dpi", " 96", "+96" and an empty
// text are refused. `out` is written before the range is checked and can hold an out-of-range
// number when the result is false; callers use it on success only.
bool to_int(const std::string& text, int low, int high, int& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && out >= low && out <= high;
}

// Splits at the first "x": "240x320" gives 240 and 320. A second "x" lands in the height, where
// to_int refuses it, and an uppercase "X" is no separator.
bool parse_size(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    return x != std::string::npos && to_int(text.substr(0, x), 1, 4096, w) &&
           to_int(text.substr(x + 1), 1, 4096, h);
}

}  // namespace

EmulatorOptions parse_emulator_options(const std::vector<std::string>& args) {
    EmulatorOptions o;
    for (std::size_t i = 0; i < args.size() && o.error.empty(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inline_value;
        // Only names with two leading dashes are split, and at the first "=" alone, so
        // "--device=a=b" yields the name "--device" and the value "a=b".
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inline_value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // Fetching a separate value moves `i` past it, so a branch calls this once at most, and
        // flags never call it. The next argument is taken whatever it looks like, leading dashes
        // included. When there is none, the error set here also ends the outer loop.
        auto value = [&]() -> std::optional<std::string> {
            if (inline_value)
                return inline_value;
            if (i + 1 < args.size())
                return args[++i];
            o.error = name + " needs a value";
            return std::nullopt;
        };
        int n = 0, w = 0, h = 0;
        if (name == "--help" || name == "-h") {
            o.help = true;
        } else if (name == "--headless") {
            o.headless = true;
        } else if (name == "--reset-resources") {
            o.reset_resources = true;
        } else if (name == "--large") {
            // This writes into the same overrides as --screen and --dpi, so the order counts:
            // "--large --dpi 96" ends at 96 DPI.
            device::use_large_screen(o.overrides);
        } else if (name == "--device") {
            if (auto v = value())
                o.device_root = *v;
        } else if (name == "--script") {
            if (auto v = value())
                o.script = *v;
        } else if (name == "--demo") {
            if (auto v = value())
                o.demo_folder = *v;
        } else if (name == "--lenspanel") {
            if (auto v = value())
                o.lenspanel = *v;
        } else if (name == "--panelconf") {
            if (auto v = value())
                o.panelconf = *v;
        } else if (name == "--screen") {
            if (auto v = value()) {
                if (parse_size(*v, w, h)) {
                    o.overrides.screen_width = w;
                    o.overrides.screen_height = h;
                } else {
                    o.error = "--screen takes WxH";
                }
            }
        } else if (name == "--dpi") {
            if (auto v = value()) {
                if (to_int(*v, 1, 1000, n))
                    o.overrides.dpi = n;
                else
                    o.error = "--dpi takes a number";
            }
        } else if (name == "--zoom") {
            if (auto v = value()) {
                if (to_int(*v, 1, 8, n))
                    o.zoom = n;
                else
                    o.error = "--zoom takes 1 to 8";
            }
        } else if (name == "--device-class") {
            if (auto v = value()) {
                if (auto c = device::parse_device_class(*v))
                    o.overrides.device_class = *c;
                else
                    o.error = "--device-class takes pocketpc or smartphone";
            }
        } else if (name == "--os-version") {
            if (auto v = value()) {
                auto dot = v->find('.');
                int major = 0, minor = 0;
                // Without a dot, `dot` is npos and the first substr takes the whole text, so "5"
                // gives 5 and 0, while "5.2" gives 5 and 2. "5." fails, because the part after the
                // dot holds no digits.
                if (to_int(v->substr(0, dot), 1, 99, major) &&
                    (dot == std::string::npos || to_int(v->substr(dot + 1), 0, 99, minor))) {
                    o.overrides.os_major = major;
                    o.overrides.os_minor = minor;
                } else {
                    o.error = "--os-version takes N[.M]";
                }
            }
        } else {
            // `name` may have lost its "=" part by now; the argument itself shows what the user
            // typed.
            o.error = "unknown option " + args[i];
        }
    }
    // Checked after the loop because the two options may come in either order; an earlier error is
    // kept.
    if (o.error.empty() && !o.script.empty() && !o.demo_folder.empty())
        o.error = "--script and --demo exclude each other";
    return o;
}

}  // namespace tess::emulator
