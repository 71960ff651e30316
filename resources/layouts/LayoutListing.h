// The settings program's side of the layouts: the list of layout files with
// their active marks, and the rewrite of "layouts/layouts.ini" from it.
#pragma once

#include <string>
#include <vector>

namespace tess {

struct LayoutEntry {
    std::u16string name;  // the file's title, in lower case
    bool active = false;

    bool operator==(const LayoutEntry&) const = default;
};

// One entry per "*.lay" file in search order. With no active layouts at
// all, English becomes the only active one (its default file is written
// and listed first when no file of that name exists).
std::vector<LayoutEntry> list_layouts();

// Rewrites "layouts/layouts.ini" with "NAME= \n" for every active entry,
// in list order; with none active the file holds only its mark.
bool write_active_layouts(const std::vector<LayoutEntry>& entries);

}  // namespace tess
