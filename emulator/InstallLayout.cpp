/*
 * Walks two folders up from the program's path to reach a prefix and looks there for the lay
 * script and two deliverables at fixed relative paths. The running program's own path, read from
 * the system, can serve as the starting point.
 */
#include "emulator/InstallLayout.h"

namespace tess::emulator {

namespace {

std::filesystem::path existing(const std::filesystem::path& file) {
    // The error_code form reports a failed lookup as false instead of throwing, so an unreadable
    // path counts as absent.
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) ? file : std::filesystem::path();
}

}  // namespace

std::optional<InstallSources> installed_sources(const std::filesystem::path& program) {
    if (program.empty() || !program.has_parent_path())
        return std::nullopt;
    const std::filesystem::path prefix = program.parent_path().parent_path();
    const std::filesystem::path script =
        existing(prefix / "share" / "tessarine" / "scripts" / "lay-device.sh");
    // The script alone decides whether there is an install; the two files looked up below may come
    // back as empty paths.
    if (script.empty())
        return std::nullopt;
    InstallSources sources;
    sources.lay_script = script;
    sources.lenspanel = existing(prefix / "lib" / "tessarine" / "lenspanel.so");
    sources.panelconf = existing(prefix / "lib" / "tessarine" / "panelconf");
    return sources;
}

std::filesystem::path running_program() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
}

}  // namespace tess::emulator
