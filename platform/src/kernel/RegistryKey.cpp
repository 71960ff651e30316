/*
 * Finds, adds and removes the subkeys and values of one key, comparing names by their folded form.
 * Subkeys sit in a map under the folded name, while values are searched one by one in a vector,
 * folding each name again. A key owns its subkeys, and the pointers handed out are borrowed.
 */
#include "RegistryKey.h"

#include <algorithm>

#include "CaseFold.h"

namespace tess::platform {

RegistryKey* RegistryKey::child(std::u16string_view name) const {
    auto it = children_.find(fold_case(name));
    return it == children_.end() ? nullptr : it->second.get();
}

RegistryKey& RegistryKey::add_child(std::u16string_view name, bool* created) {
    auto [it, inserted] = children_.try_emplace(fold_case(name));
    if (inserted) {
        // Only a new child takes the spelling given; an existing one keeps its own.
        it->second = std::make_unique<RegistryKey>(std::u16string(name));
    }
    if (created != nullptr) {
        *created = inserted;
    }
    return *it->second;
}

// The whole branch below the child goes with it, so pointers to any key in it become invalid.
bool RegistryKey::remove_child(std::u16string_view name) {
    return children_.erase(fold_case(name)) > 0;
}

// The result points into the vector, so adding or removing a value can invalidate it.
const RegistryValue* RegistryKey::value(std::u16string_view name) const {
    std::u16string folded = fold_case(name);
    for (const RegistryValue& v : values_) {
        if (fold_case(v.name) == folded) {
            return &v;
        }
    }
    return nullptr;
}

bool RegistryKey::set_value(RegistryValue value) {
    std::u16string folded = fold_case(value.name);
    for (RegistryValue& v : values_) {
        if (fold_case(v.name) == folded) {
            // The value keeps the spelling of its name from when it was made.
            if (v.type == value.type && v.data == value.data) {
                return false;
            }
            v.type = value.type;
            v.data = std::move(value.data);
            return true;
        }
    }
    values_.push_back(std::move(value));
    return true;
}

bool RegistryKey::remove_value(std::u16string_view name) {
    std::u16string folded = fold_case(name);
    auto it = std::find_if(values_.begin(), values_.end(),
                           [&](const RegistryValue& v) { return fold_case(v.name) == folded; });
    if (it == values_.end()) {
        return false;
    }
    values_.erase(it);
    return true;
}

// An empty path gives this key itself; the first missing name ends the search, and nothing is
// created.
RegistryKey* RegistryKey::find(const std::vector<std::u16string>& path) {
    RegistryKey* key = this;
    for (const std::u16string& name : path) {
        key = key->child(name);
        if (key == nullptr) {
            return nullptr;
        }
    }
    return key;
}

}  // namespace tess::platform
