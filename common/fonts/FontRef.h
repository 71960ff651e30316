// A counted reference to a font in the process-wide cache. Equal
// descriptions share one FontRep; the font lives while any reference to it
// does. The cache itself exists while any FontRef object exists (empty ones
// included), so references held by objects destroyed late stay valid.
//
// Used from the user-interface thread only: no lock.
#pragma once

#include <windows.h>

#include <map>
#include <memory>

#include "common/fonts/FontDesc.h"
#include "common/fonts/FontRep.h"

namespace tess {

class FontRef {
  public:
    // The empty reference: no font.
    FontRef();
    // Finds or creates the cache entry and counts one more reference.
    explicit FontRef(const FontDesc& desc);
    FontRef(const FontRef& other);
    FontRef(FontRef&& other) noexcept;
    FontRef& operator=(const FontRef& other);
    FontRef& operator=(FontRef&& other) noexcept;
    ~FontRef();

    // The font handle; null for the empty reference or a font that failed.
    HFONT handle() const;
    bool empty() const;
    // The description, or null for the empty reference.
    const FontDesc* desc() const;
    // Becomes the empty reference, counting one reference less.
    void release();

    // Entries in the cache (zero when it does not exist).
    static size_t cached_fonts();

  private:
    struct Entry {
        int count = 0;
        std::unique_ptr<FontRep> rep;
    };
    using Map = std::map<FontDesc, Entry>;
    struct Cache;
    static Cache* cache_;
    static Cache& attach();
    static void detach();

    Map::iterator it_;
    bool empty_ = true;
};

}  // namespace tess
