#include "ModuleResources.h"

#include <dlfcn.h>

#include <mutex>
#include <string>
#include <vector>

namespace tess::device {

namespace {

struct Table {
    const void* anchor;
    std::string file;  // the library's host file, as the loader knows it
    const BitmapResource* bitmaps;
    size_t count;
};

struct Registry {
    std::mutex mutex;
    std::vector<Table> tables;
};

Registry& registry() {
    static Registry* r = new Registry;  // libraries withdraw from static destructors
    return *r;
}

}  // namespace

void ModuleResources::add_bitmaps(const void* anchor, const BitmapResource* table, size_t count) {
    Dl_info info;
    if (::dladdr(anchor, &info) == 0 || info.dli_fname == nullptr) {
        return;
    }
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.tables.push_back({anchor, info.dli_fname, table, count});
}

void ModuleResources::remove_bitmaps(const void* anchor) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.tables, [anchor](const Table& t) { return t.anchor == anchor; });
}

const BitmapResource* ModuleResources::find_bitmap(void* host_library, int id) {
    if (host_library == nullptr) {
        return nullptr;
    }
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    for (const Table& t : r.tables) {
        // The same file opened again without loading gives the loader's
        // handle of the library that registered the table.
        void* owner = ::dlopen(t.file.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (owner == nullptr) {
            continue;
        }
        ::dlclose(owner);
        if (owner != host_library) {
            continue;
        }
        for (size_t i = 0; i < t.count; ++i) {
            if (t.bitmaps[i].id == id) {
                return &t.bitmaps[i];
            }
        }
    }
    return nullptr;
}

}  // namespace tess::device
