// Where an image name is looked for, in this order, stopping at the first
// bitmap: the archive's "name.gif" and "name.bmp" through the platform
// decompressor, "name.bmp" again through the raw bitmap reader, then the
// folder's "name.png" (built-in decoder), "name.bmp", "name.gif" and
// "name.jpg" (decompressor). A missing entry or file passes on; an archive
// entry the decompressor rejects, or a PNG file that cannot be read whole,
// ends the search.
#pragma once

#include <windows.h>

#include <string>

namespace tess {

class ArchiveReader;

struct BitmapSearchResult {
    HBITMAP bitmap = nullptr;  // owned by the caller
    bool failed = false;       // the search ended on a damaged source
};

// `folder` ends in a separator (or is empty); `depth` 0 means the screen's.
BitmapSearchResult findBitmap(ArchiveReader& archive, const std::u16string& folder,
                              const std::u16string& name, int depth);

}  // namespace tess
