// Where the layout files lie and the default English layout that both
// programs write when none is there. All of it under the resource folder:
// "layouts/" + name + ".lay", and "layouts/layouts.ini", whose keys are the
// active layouts.
#pragma once

#include <string>
#include <vector>

namespace tess {

std::u16string layouts_folder();
std::u16string layout_file_path(const std::u16string& name);
std::u16string active_layouts_path();

// Full paths of the "*.lay" files of the folder (files only), in the
// platform's search order.
std::vector<std::u16string> find_layout_files();
// True when one of paths has the name "english", in any letter case.
bool has_english_layout(const std::vector<std::u16string>& paths);

// Writes "layouts/english.lay" with the four default lines.
bool write_default_english_layout();
// Rewrites "layouts/layouts.ini" with the single line "english= \n".
bool write_english_active();

}  // namespace tess
