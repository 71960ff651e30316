// Start-up order matters: the files and the registration first (the host
// reads them), then the windows, the desktop first to lie under them all,
// the notes last to take the focus back.
#include "emulator/Emulator.h"

#include "platform/device/MessagePump.h"
#include "platform/device/StartedPrograms.h"

namespace tess::emulator {

namespace {

// How long the programs started on the device have, in real time, to close
// when the emulator ends before they are killed.
constexpr uint32_t kProgramsCloseGraceMs = 2000;

}  // namespace

Emulator::Emulator(InstallSources sources) : sources_(std::move(sources)) {}

Emulator::~Emulator() {
    // Programs started on the device (the settings program) end with it,
    // while the shell and the keyboard still answer what they ask on the
    // way out.
    device::StartedPrograms::end_all(kProgramsCloseGraceMs);
    host_.reset();
    bars_.reset();
    notes_.reset();
    desktop_.reset();
}

void Emulator::start() {
    look_ = DeviceLook::current();
    DeviceInstaller installer(sources_);
    if (!installer.install())
        problems_ = installer.problems();

    RECT work = look_.work_area();
    SystemParametersInfoW(SPI_SETWORKAREA, 0, &work, 0);
    desktop_ = std::make_unique<ShellDesktop>(look_);
    notes_ = std::make_unique<NotesApp>(look_);
    bars_ = std::make_unique<ShellBars>(
        look_, ShellBars::Actions{[this] { host_->shown() ? host_->hide() : host_->show(); },
                                  [this] { host_->options(); },
                                  [this](bool up) { up ? host_->show() : host_->hide(); }});
    host_ = std::make_unique<InputPanelHost>(
        look_, [this](const RECT& panel, bool shown) { panel_changed(panel, shown); });
    if (host_->load()) {
        host_->show();
    } else {
        problems_.push_back("no keyboard: " + host_->error());
    }
    SetFocus(notes_->window());
    device::MessagePump::dispatch_pending();
}

void Emulator::panel_changed(const RECT& panel, bool shown) {
    if (notes_)
        notes_->fit_above(shown ? panel.top : look_.work_area().bottom);
    if (bars_)
        bars_->set_panel_shown(shown);
}

}  // namespace tess::emulator
