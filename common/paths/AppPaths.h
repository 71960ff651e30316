// Where the running program is, and the shell's special folders. The
// program's values are worked out once, at start (or on first use), and
// only read afterwards. For the keyboard, which runs inside the input
// panel host, the program is that host.
#pragma once

#include <string>

namespace tess {

// Shell special-folder numbers that the path macros use.
enum SpecialFolder : int {
    special_programs = 2,
    special_personal = 5,
    special_startup = 7,
    special_start_menu = 11,
    special_windows = 36,
    special_program_files = 38,
};

// The device path of the running program's executable. A path of 1024
// characters or more is a fatal report.
std::u16string get_app_path();
// The folder's path, or empty when the shell cannot resolve it.
std::u16string get_special_folder(int folder);

// Works out the program's values (again); programs call it at start.
void init_app_paths();
// The executable's full path, its folder without the final separator, and
// its file name with the extension.
const std::u16string& app_full_name();
const std::u16string& app_path();
const std::u16string& app_name();
// The resource folder of both programs, unexpanded.
const std::u16string& resource_root();

}  // namespace tess
