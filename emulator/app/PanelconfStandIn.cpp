// Stands in for the settings program on an emulated device until the real
// one is built: started by the keyboard's options request, it leaves a line
// in the device's "\Temp\panelconf.txt" so that a run can see it was
// started, and ends.
#include <fstream>

#include "platform/device/Device.h"

int main() {
    if (!tess::device::Device::ensure_booted())
        return 1;
    auto log = tess::device::Device::host_path(u"\\Temp\\panelconf.txt");
    if (!log)
        return 1;
    std::error_code ec;
    std::filesystem::create_directories(log->parent_path(), ec);
    std::ofstream(*log, std::ios::app) << "panelconf started\n";
    return 0;
}
