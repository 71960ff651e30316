// The process-wide image cache: one Image per key, loaded on the first
// request (a failed load is cached too, so it is not searched again while
// referenced) and deleted when the last reference goes. The map exists
// only while some reference does. Used from the user-interface thread only;
// it takes no lock.
#pragma once

#include <cstddef>
#include <map>

#include "common/images/Image.h"
#include "common/images/ImageKey.h"

namespace tess {

class ImageRef;

class ImageCache {
  public:
    // The image of `key`, loading it on a miss; counts one more reference.
    static ImageRef get(const ImageKey& key);
    // Keys currently cached (for tests and diagnostics).
    static size_t size();

  private:
    friend class ImageRef;
    struct Entry {
        int count = 0;
        Image image;
    };
    using Map = std::map<ImageKey, Entry>;
    static Map*& map();
    static void add_reference(Map::iterator entry);
    static void release(Map::iterator entry);
};

// A counted reference into the cache, or the empty reference. Copies count
// one more reference; destruction and reassignment release.
class ImageRef {
  public:
    ImageRef() = default;
    ImageRef(const ImageRef& other);
    ImageRef(ImageRef&& other) noexcept;
    ImageRef& operator=(ImageRef other) noexcept;
    ~ImageRef();

    // Null for the empty reference.
    const Image* get() const { return valid_ ? &entry_->second.image : nullptr; }
    const Image* operator->() const { return get(); }
    explicit operator bool() const { return valid_; }
    const ImageKey* key() const { return valid_ ? &entry_->first : nullptr; }

  private:
    friend class ImageCache;
    explicit ImageRef(ImageCache::Map::iterator entry) : entry_(entry), valid_(true) {}

    ImageCache::Map::iterator entry_{};
    bool valid_ = false;
};

}  // namespace tess
