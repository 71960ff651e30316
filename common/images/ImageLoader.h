// Loading an image for a cache key: the colour bitmap by name, its mask
// ("_1" two-colour, else "_8" alpha at 24 bits), and for a scale other than
// 1 either a variant drawn for it ("_x2") or the plain image enlarged.
#pragma once

#include <string>

#include "common/images/Image.h"
#include "common/images/ImageKey.h"

namespace tess {

// The bitmaps of `name` as found from `key.path` (archive, then folder),
// held as loaded; no bitmap when the colour image is not found.
Image loadImage(const ImageKey& key, const std::u16string& name);

// The cache's image for `key`.
Image construct_image(const ImageKey& key);

}  // namespace tess
