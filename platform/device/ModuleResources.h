// Resources of a library. On the device a library carries its bitmaps in
// its own file; a host shared object has no such section, so a library
// registers its resources here while it is being loaded (from a static
// initialiser) and withdraws them when it is unloaded. The registration
// names an address inside the library, because the module handle does not
// exist yet while the library's initialisers run; LoadBitmapW later finds
// the table through the module handle's host library.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tess::device {

// One bitmap: top-down rows of 0x00RRGGBB pixels, owned by the library.
struct BitmapResource {
    int id = 0;
    int width = 0;
    int height = 0;
    const uint32_t* pixels = nullptr;
};

class ModuleResources {
  public:
    // `anchor` is any address inside the registering library.
    static void add_bitmaps(const void* anchor, const BitmapResource* table, size_t count);
    static void remove_bitmaps(const void* anchor);
    // The bitmap `id` of the library behind a dlopen handle, or null.
    static const BitmapResource* find_bitmap(void* host_library, int id);
};

}  // namespace tess::device
