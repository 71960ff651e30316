// One emulated handheld in this process: the shell's bars, the notes
// application with the focus and the input panel host with the keyboard,
// on a device that was booted before. The front ends (the SDL window, the
// headless script runner) drive it through the device's stylus, keys and
// clock and show its screen.
#pragma once

#include <memory>
#include <string>

#include "emulator/DeviceInstaller.h"
#include "emulator/DeviceLook.h"
#include "emulator/InputPanelHost.h"
#include "emulator/NotesApp.h"
#include "emulator/ShellBars.h"
#include "emulator/ShellDesktop.h"

namespace tess::emulator {

class Emulator {
  public:
    explicit Emulator(InstallSources sources);
    ~Emulator();
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;

    // Installs what the device lacks, starts the shell and the notes, loads
    // the keyboard and shows it. The device runs without a keyboard when it
    // cannot be loaded; `problems()` then says why.
    void start();
    const std::vector<std::string>& problems() const { return problems_; }

    NotesApp& notes() { return *notes_; }
    InputPanelHost& host() { return *host_; }
    ShellBars& bars() { return *bars_; }
    const DeviceLook& look() const { return look_; }

  private:
    void panel_changed(const RECT& panel, bool shown);

    InstallSources sources_;
    DeviceLook look_;
    std::unique_ptr<ShellDesktop> desktop_;
    std::unique_ptr<NotesApp> notes_;
    std::unique_ptr<ShellBars> bars_;
    std::unique_ptr<InputPanelHost> host_;
    std::vector<std::string> problems_;
};

}  // namespace tess::emulator
