// Packs a compiled skin with its pictures into a stored ZIP that stands on
// its own: moved to another folder, it still has every picture.
//
// The image loader reads only GIF and BMP entries from an archive (PNG and
// JPEG only from files beside the skin), so each picture is packed as the
// file the loader would take beside the source: a GIF or BMP as it is, a
// PNG converted to a BMP. A JPEG is refused with its line: converting it
// would need a decoder the compiler does not carry. Beside each picture go
// its masks ("_1", else "_8") and its variant drawn for scale 2 ("_x2",
// with its own masks), when the source's folder has them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/skinc/SkinSource.h"

namespace tess::skinc {

struct PackResult {
    std::vector<uint8_t> archive;
    std::optional<SkinError> error;
};

// `blob` is stored as `skin_entry` (e.g. "settings.skin"); the pictures of
// `skin` are read from `folder`.
PackResult pack_skin(const SkinSource& skin, const std::vector<uint8_t>& blob,
                     const std::string& skin_entry, const std::filesystem::path& folder);

}  // namespace tess::skinc
