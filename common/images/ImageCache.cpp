/*
 * Shares loaded images by counting references in a map that is made on the first request and
 * deleted with its last entry. Each reference holds a map iterator, which stays valid while other
 * keys come and go.
 */
#include "common/images/ImageCache.h"

#include <utility>

#include "common/images/ImageLoader.h"

namespace tess {

ImageCache::Map*& ImageCache::map() {
    static Map* instance = nullptr;
    return instance;
}

ImageRef ImageCache::get(const ImageKey& key) {
    Map*& m = map();
    if (!m) {
        m = new Map;
    }
    auto found = m->find(key);
    // The entry starts at count 0; add_reference below counts the reference being returned.
    if (found == m->end()) {
        // Constructed before insertion: loading may itself log, and nothing
        // half-made sits in the map meanwhile.
        found = m->emplace(key, Entry{0, construct_image(key)}).first;
    }
    add_reference(found);
    return ImageRef(found);
}

size_t ImageCache::size() {
    return map() ? map()->size() : 0;
}

void ImageCache::add_reference(Map::iterator entry) {
    ++entry->second.count;
}

void ImageCache::release(Map::iterator entry) {
    if (--entry->second.count > 0) {
        return;
    }
    // Image has no destructor that frees its bitmaps, so they must go before the entry is erased.
    entry->second.image.destroy();
    Map*& m = map();
    m->erase(entry);
    if (m->empty()) {
        delete m;
        m = nullptr;
    }
}

ImageRef::ImageRef(const ImageRef& other) : entry_(other.entry_), valid_(other.valid_) {
    if (valid_) {
        ImageCache::add_reference(entry_);
    }
}

// The count moves along unchanged, since the emptied source will not release.
ImageRef::ImageRef(ImageRef&& other) noexcept
    : entry_(other.entry_), valid_(std::exchange(other.valid_, false)) {}

// After the swap the parameter holds the old entry and releases it when destroyed.
ImageRef& ImageRef::operator=(ImageRef other) noexcept {
    std::swap(entry_, other.entry_);
    std::swap(valid_, other.valid_);
    return *this;
}

ImageRef::~ImageRef() {
    if (valid_) {
        ImageCache::release(entry_);
    }
}

}  // namespace tess
