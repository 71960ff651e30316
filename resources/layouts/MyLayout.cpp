/*
 * Loads one layout file into the record; when the file gives no keys, it is the files on disk that
 * are reset to English, while this record keeps its empty caption and rows.
 */
#include "resources/layouts/MyLayout.h"

#include <windows.h>

#include "common/log/Log.h"
#include "common/paths/LetterCase.h"
#include "common/paths/PlainName.h"
#include "common/text_files/KeyValueFile.h"
#include "resources/layouts/LayoutFiles.h"

namespace tess {

bool MyLayout::Init(const std::u16string& layout_name) {
    const DWORD start = GetTickCount();
    valid = false;
    short_caption.clear();
    rows.clear();
    shifted_rows.clear();
    name = layout_name;

    KeyValueFile file;
    if (is_plain_name(layout_name)) {
        file.load(layout_file_path(layout_name));
    }
    const std::vector<std::u16string> found = find_layout_files();
    if (file.table.empty()) {
        if (!has_english_layout(found)) {
            write_default_english_layout();
        }
        write_english_active();
    }

    short_caption = file.get(u"short", u"");
    // A missing key still adds an empty row, so index 0 to 2 stands for line1 to line3 in both
    // lists.
    for (const char16_t* key : {u"line1", u"line2", u"line3"}) {
        std::u16string row = file.get(key, u"");
        // The upper-case copy must be made first, since the move below gives the row away.
        shifted_rows.push_back(upper_case(row));
        rows.push_back(std::move(row));
    }

    const double seconds = static_cast<DWORD>(GetTickCount() - start) / 1000.0;
    get_log().write(u"(MyLayout::Init) TIME :").write(seconds).write(u"\n");
    valid = true;
    return true;
}

}  // namespace tess
