/*
 * Shows and edits the layouts in `entries`, which also sets the row count. A toggle flips one
 * flag, writes the whole list and refreshes; painting and cell_text() then read that same flag, so
 * the picture and the text agree.
 */
#include "settings/LayoutGrid.h"

#include "common/fonts/TextDrawing.h"
#include "common/images/DrawPicture.h"

namespace tess::settings {

LayoutGrid::LayoutGrid(skin::FormBase& container, const std::u16string& name)
    : ControlGrid(container, name) {
    read_marks();
}

void LayoutGrid::reload_properties() {
    ControlGrid::reload_properties();
    // check_ and check_off_ still hold what the skin gave before the reload, so both are fetched
    // again.
    read_marks();
}

void LayoutGrid::read_marks() {
    check_ = get_picture(u"Check", Picture());
    check_off_ = get_picture(u"CheckOff", Picture());
}

bool LayoutGrid::toggle(int row) {
    // A negative row must be stopped before the cast to size_t, where -1 would become a huge
    // index.
    if (row < 0 || row >= row_count()) {
        return false;
    }
    LayoutEntry& entry = entries[static_cast<size_t>(row)];
    entry.active = !entry.active;
    // A failed write is not shown: the list keeps what the user ticked.
    write_active_layouts(entries);
    refresh();
    return true;
}

void LayoutGrid::paint_cell(int column, int row, ClipCanvas& canvas, POINT position, SIZE size,
                            bool selected, bool hover) {
    if (row < 0 || row >= row_count()) {
        return;
    }
    const LayoutEntry& entry = entries[static_cast<size_t>(row)];
    if (column == 0) {
        drawPicture(entry.active ? check_ : check_off_, canvas, position, size);
        return;
    }
    const skin::StateLook& look = item_look(selected, hover);
    const POINT min = cell_border_min(), max = cell_border_max();
    const POINT at{position.x + min.x, position.y + min.y};
    // Both borders come off the room: a 100 by 20 cell with borders of 2 leaves 96 by 16.
    const SIZE room{size.cx - min.x - max.x, size.cy - min.y - max.y};
    const auto& c = look.color.c;
    drawTextEllipsis(look.font, canvas, RGB(c[0], c[1], c[2]), entry.name, at, room, 0, 1);
}

std::u16string LayoutGrid::cell_text(int column, int row) const {
    if (row < 0 || row >= row_count()) {
        return u"";
    }
    const LayoutEntry& entry = entries[static_cast<size_t>(row)];
    if (column == 0) {
        return entry.active ? u"[x]" : u"[ ]";
    }
    return entry.name;
}

}  // namespace tess::settings
