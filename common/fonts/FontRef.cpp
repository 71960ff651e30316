/*
 * Shares fonts through one map, counting the map's holders and each entry's references separately.
 * Every FontRef object, empty or not, holds the cache through attach and detach, while only
 * non-empty ones count towards an entry. Map iterators survive the insertion and erasure of other
 * entries, so a reference can keep its own.
 */
#include "common/fonts/FontRef.h"

namespace tess {

struct FontRef::Cache {
    Map map;
    size_t holders = 0;
};

// Created with the first FontRef, destroyed with the last.
FontRef::Cache* FontRef::cache_ = nullptr;

FontRef::Cache& FontRef::attach() {
    if (cache_ == nullptr) {
        cache_ = new Cache;
    }
    ++cache_->holders;
    return *cache_;
}

void FontRef::detach() {
    if (--cache_->holders == 0) {
        delete cache_;
        cache_ = nullptr;
    }
}

FontRef::FontRef() {
    it_ = attach().map.end();
}

FontRef::FontRef(const FontDesc& desc) {
    Cache& c = attach();
    it_ = c.map.find(desc);
    if (it_ == c.map.end()) {
        // A new entry starts at 0 because the increment below counts this reference for found and
        // new entries alike.
        it_ = c.map.emplace(desc, Entry{0, std::make_unique<FontRep>(desc)}).first;
    }
    ++it_->second.count;
    empty_ = false;
}

FontRef::FontRef(const FontRef& other) : it_(other.it_), empty_(other.empty_) {
    attach();
    if (!empty_) {
        ++it_->second.count;
    }
}

// The entry's count stays the same, since other hands over its share; the cache still gains a
// holder because other remains an object until its own destructor.
FontRef::FontRef(FontRef&& other) noexcept : it_(other.it_), empty_(other.empty_) {
    attach();
    other.empty_ = true;
    other.it_ = cache_->map.end();
}

FontRef& FontRef::operator=(const FontRef& other) {
    if (this != &other) {
        if (!other.empty_) {
            ++other.it_->second.count;
        }
        release();
        it_ = other.it_;
        empty_ = other.empty_;
    }
    return *this;
}

FontRef& FontRef::operator=(FontRef&& other) noexcept {
    if (this != &other) {
        release();
        it_ = other.it_;
        empty_ = other.empty_;
        other.empty_ = true;
        other.it_ = cache_->map.end();
    }
    return *this;
}

FontRef::~FontRef() {
    // Releasing uses the map, so it must come before detach, which may delete the cache.
    release();
    detach();
}

void FontRef::release() {
    if (empty_) {
        return;
    }
    if (--it_->second.count == 0) {
        cache_->map.erase(it_);  // deletes the FontRep and its font
    }
    empty_ = true;
    it_ = cache_->map.end();
}

HFONT FontRef::handle() const {
    return empty_ ? nullptr : it_->second.rep->handle();
}

bool FontRef::empty() const {
    return empty_;
}

const FontDesc* FontRef::desc() const {
    return empty_ ? nullptr : &it_->first;
}

size_t FontRef::cached_fonts() {
    return cache_ == nullptr ? 0 : cache_->map.size();
}

}  // namespace tess
