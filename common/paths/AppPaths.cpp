/*
 * Works out the program's full name, folder and file name once and hands out references to the
 * stored strings. The accessors go through ready_values, which calls init_app_paths on first use;
 * calling that again overwrites the same strings in place. The shell folder lookup stands apart
 * and caches nothing.
 */
#include "common/paths/AppPaths.h"

#include <windows.h>

#include "common/log/Gluck.h"
#include "common/paths/Paths.h"

namespace tess {

namespace {

struct AppValues {
    bool ready = false;
    std::u16string full_name;
    std::u16string path;
    std::u16string name;
};

AppValues& values() {
    static AppValues* v = new AppValues;  // read by the log during exit
    return *v;
}

void set_values(AppValues& v, std::u16string full_name) {
    v.full_name = std::move(full_name);
    v.path = strip_trailing_separator(dir_part(v.full_name));
    v.name = file_part(v.full_name);
    // Set last: ready tells ready_values that all three strings are filled.
    v.ready = true;
}

const AppValues& ready_values() {
    if (!values().ready) {
        init_app_paths();
    }
    return values();
}

constexpr DWORD app_path_capacity = 1024;

}  // namespace

std::u16string get_app_path() {
    WCHAR buffer[app_path_capacity] = {};
    DWORD length = GetModuleFileNameW(nullptr, buffer, app_path_capacity);
    // A length equal to the capacity means the path was cut: 1023 characters fit with their
    // terminator, 1024 do not.
    if (length >= app_path_capacity) {
        // The fatal report names its log file after the program; let it use
        // the truncated name rather than ask for the path again.
        AppValues& v = values();
        if (!v.ready) {
            // With logging on, gluck reaches app_name through log_file_path; were ready still
            // false, that would call this function again without end.
            set_values(v, std::u16string(buffer, app_path_capacity - 1));
        }
        gluck(u"path is more then MAX_PATH long", u"get_app_path()");
    }
    return std::u16string(buffer, length);
}

std::u16string get_special_folder(int folder) {
    LPITEMIDLIST list = nullptr;
    if (!SUCCEEDED(SHGetSpecialFolderLocation(nullptr, folder, &list)) || list == nullptr) {
        return {};
    }
    WCHAR buffer[MAX_PATH + 1] = {};
    BOOL converted = SHGetPathFromIDList(list, buffer);
    // The list belongs to this function once the shell returns it, so it is freed before the
    // result is tested, on success and failure alike.
    ILFree(list);
    if (!converted) {
        return {};
    }
    buffer[MAX_PATH] = 0;
    return buffer;
}

void init_app_paths() {
    set_values(values(), get_app_path());
}

const std::u16string& app_full_name() {
    return ready_values().full_name;
}
const std::u16string& app_path() {
    return ready_values().path;
}
const std::u16string& app_name() {
    return ready_values().name;
}

const std::u16string& resource_root() {
    static const std::u16string root = u"%program_files%/OLMO/Tessarine/resources/";
    return root;
}

}  // namespace tess
