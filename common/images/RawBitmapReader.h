// Reads a BMP archive entry straight into a DIB section made from its own
// headers: the 14-byte file header, a 40-byte information header, the
// palette for 8 bits or fewer, then the rows as they are stored.
#pragma once

#include <windows.h>

#include <string>

namespace tess {

class ArchiveReader;

// The current entry of `archive`, read from its start; null when it is not
// a bitmap this reader takes, or is cut short. Logs the pixel byte count.
HBITMAP load_zipped_image(ArchiveReader& archive, const std::u16string& entry_name);

}  // namespace tess
