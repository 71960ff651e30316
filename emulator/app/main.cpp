// tessarine-emulator: boots the device, installs what it lacks, and shows it
// in a window, or runs a script (or the built-in demo) headless on the
// virtual clock. The last line of a headless run is {"text":NOTES_TEXT}.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "emulator/DemoScript.h"
#include "emulator/Emulator.h"
#include "emulator/EmulatorOptions.h"
#include "emulator/InstallLayout.h"
#include "emulator/ScriptRunner.h"
#include "emulator/SdlFrontEnd.h"
#include "platform/device/Clock.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "tools/json/JsonLine.h"

using namespace tess;
using namespace tess::emulator;

namespace {

// Exit status for bad options, a window that did not open and an unreadable script; a headless run
// returns the number of its ScriptResult instead.
constexpr int kStartFailed = 3;

bool has_display() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display; the pointer is tested first because
    // getenv gives null for an unset one.
    return (x && *x) || (wayland && *wayland);
}

int run_headless(Emulator& emulator, std::istream& script, const std::string& name) {
    ScriptRunner runner(emulator, std::cout, std::cerr);
    ScriptResult result = runner.run(script, name);
    // Read only after the script has run, so it shows the notes as the script left them, and
    // printed whatever the result was.
    std::cout << json::line({{"text", json::text(emulator.notes().text().text())}}) << std::endl;
    return static_cast<int>(result);
}

}  // namespace

int main(int argc, char** argv) {
    EmulatorOptions options =
        parse_emulator_options(std::vector<std::string>(argv + 1, argv + argc));
    // Tested before the error, so if both are set the usage goes to standard output with status 0.
    if (options.help) {
        std::cout << emulator_usage;
        return 0;
    }
    if (!options.error.empty()) {
        std::cerr << "tessarine-emulator: " << options.error << "\n" << emulator_usage;
        return kStartFailed;
    }
    std::string root = options.device_root;
    if (root.empty()) {
        // The option wins over the environment, and an unset or empty variable falls back to a
        // folder under the current directory.
        const char* env = std::getenv("TESSARINE_DEVICE");
        root = env && *env ? env : "out/device";
    }
    std::error_code ec;
    device::Device::boot(std::filesystem::absolute(root, ec), options.overrides);
    device::Device::set_program_path(u"\\Windows\\shell.exe");

    // A script, a demo folder or the headless option each rule the window out. With none of them
    // and no display, the run falls through to the demo at the end of main.
    const bool windowed =
        options.script.empty() && options.demo_folder.empty() && !options.headless && has_display();
    if (windowed)
        device::Clock::use_real();
    else
        device::Clock::use_virtual(0);

    // An installed program lays what its install holds; a built one what
    // the build staged and made.
    InstallSources built;
    built.lay_script = TESS_LAY_DEVICE_SCRIPT;
    built.lenspanel = TESS_LENSPANEL_FILE;
    built.panelconf = TESS_PANELCONF_FILE;
    // The installed set replaces the built one as a whole; the options below then override single
    // entries of whichever was chosen.
    InstallSources sources = installed_sources(running_program()).value_or(built);
    sources.reset_resources = options.reset_resources;
    if (!options.lenspanel.empty())
        sources.lenspanel = options.lenspanel;
    if (!options.panelconf.empty())
        sources.panelconf = options.panelconf;
    Emulator emulator(sources);
    if (windowed)
        SdlFrontEnd::collect_message_boxes();
    emulator.start();
    // Problems are only reported: the run goes on with whatever did start.
    for (const std::string& problem : emulator.problems())
        std::cerr << "tessarine-emulator: " << problem << "\n";

    if (windowed) {
        SdlFrontEnd window(emulator, options.zoom);
        int status = window.run();
        if (status != 0)
            std::cerr << "tessarine-emulator: no window: " << window.error() << "\n";
        // The front end's 1 for a missing window becomes 3 here, the status shared with the other
        // failed starts.
        return status == 0 ? 0 : kStartFailed;
    }
    if (!options.script.empty()) {
        // A folder opens as a stream that reads as empty: refuse it by name.
        std::ifstream script;
        if (!std::filesystem::is_directory(options.script, ec))
            script.open(options.script, std::ios::binary);
        // A folder was never opened above, so this one test catches it along with a missing or
        // unreadable file.
        if (!script.is_open()) {
            std::cerr << "tessarine-emulator: cannot read the script " << options.script
                      << (std::filesystem::is_directory(options.script, ec) ? ": it is a folder"
                                                                            : "")
                      << "\n";
            return kStartFailed;
        }
        return run_headless(emulator, script, options.script);
    }
    std::filesystem::path folder = options.demo_folder.empty() ? "out/demo" : options.demo_folder;
    std::filesystem::create_directories(folder, ec);
    // Read after the start, from the running keyboard; when it gives no description, the demo
    // script is built with a null pointer instead.
    const auto keyboard = DescribedKeyboard::read(emulator.host().description());
    std::istringstream demo(demo_script(folder, keyboard ? &*keyboard : nullptr));
    int status = run_headless(emulator, demo, "demo");
    // Goes to standard error so that the JSON line stays last on standard output.
    std::cerr << "tessarine-emulator: demo screenshots in " << folder.string() << "\n";
    return status;
}
