/*
 * Takes snapshots of a directory tree and compares two of them. A scan maps the device path of
 * each regular file it meets to a size and a modification time; a later scan is then asked what
 * changed since the earlier one. File contents are not read.
 */
#include "tools/tessarine/DeviceFiles.h"

#include <system_error>

namespace tess::tool {

namespace fs = std::filesystem;

namespace {

// A device tree holds a few hundred files; the bound keeps a root given by
// mistake (a home folder) from making every run walk it all.
constexpr size_t kMaxScannedFiles = 20000;

bool left_out(const std::string& top) {
    return top.rfind("registry.", 0) == 0 || top == "Temp";
}

std::string device_path_of(const fs::path& relative) {
    std::string out;
    // The relative path a/b.ini becomes \a\b.ini, whatever separator the host uses.
    for (const fs::path& part : relative) {
        out += '\\';
        out += part.string();
    }
    return out;
}

}  // namespace

DeviceFiles DeviceFiles::scan(const fs::path& root) {
    DeviceFiles files;
    files.root_ = root;
    std::error_code ec;
    fs::recursive_directory_iterator it(root, ec), end;
    for (; !ec && it != end && files.files_.size() < kMaxScannedFiles; it.increment(ec)) {
        const fs::path relative = it->path().lexically_relative(root);
        // Depth 0 limits the exclusion to the root's own entries, so a deeper Temp folder is still
        // scanned.
        if (it.depth() == 0 && left_out(relative.string())) {
            if (it->is_directory(ec)) {
                // The continue below skips only the entry itself; without this call the walk would
                // still descend into the folder.
                it.disable_recursion_pending();
            }
            continue;
        }
        if (!it->is_regular_file(ec)) {
            continue;
        }
        Stamp stamp;
        stamp.size = it->file_size(ec);
        stamp.modified = static_cast<int64_t>(it->last_write_time(ec).time_since_epoch().count());
        files.files_[device_path_of(relative)] = stamp;
    }
    return files;
}

std::vector<std::string> DeviceFiles::changes_since(const DeviceFiles& before) const {
    std::vector<std::string> lines;
    for (const auto& [path, stamp] : files_) {
        auto old = before.files_.find(path);
        if (old == before.files_.end()) {
            lines.push_back("created " + path);
        } else if (!(old->second == stamp)) {
            lines.push_back("rewrote " + path);
        }
    }
    // Removed paths exist only in the older map, so they need a second pass and their lines come
    // last.
    for (const auto& [path, stamp] : before.files_) {
        if (!files_.count(path)) {
            lines.push_back("removed " + path);
        }
    }
    return lines;
}

}  // namespace tess::tool
