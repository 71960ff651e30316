#include "GlyphCache.h"

#include "gdi/FontLibrary.h"

namespace tess::platform {

// Passes the request on to the font library's single shared instance.
void drop_rendered_glyphs() {
    gdi::FontLibrary::instance().drop_all_glyphs();
}

}  // namespace tess::platform
