// One key of the registry tree: its name as created, its subkeys (found
// whatever the case of the name, listed in folded-name order) and its values
// (found whatever the case, listed in the order they were first set).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "win/types.h"

namespace tess::platform {

struct RegistryValue {
    std::u16string name;
    DWORD type = 0;
    std::vector<uint8_t> data;

    bool operator==(const RegistryValue&) const = default;
};

class RegistryKey {
  public:
    RegistryKey() = default;
    explicit RegistryKey(std::u16string name) : name_(std::move(name)) {}

    const std::u16string& name() const { return name_; }

    RegistryKey* child(std::u16string_view name) const;
    // The existing child of that name, or a new one with the name as given.
    RegistryKey& add_child(std::u16string_view name, bool* created = nullptr);
    bool remove_child(std::u16string_view name);
    // Children keyed by folded name, so iteration is the listing order.
    const std::map<std::u16string, std::unique_ptr<RegistryKey>>& children() const {
        return children_;
    }

    const RegistryValue* value(std::u16string_view name) const;
    // False when an equal value was there already (nothing changed).
    bool set_value(RegistryValue value);
    bool remove_value(std::u16string_view name);
    const std::vector<RegistryValue>& values() const { return values_; }

    // The descendant at `path` (names, any case), or null.
    RegistryKey* find(const std::vector<std::u16string>& path);

  private:
    std::u16string name_;
    std::map<std::u16string, std::unique_ptr<RegistryKey>> children_;
    std::vector<RegistryValue> values_;
};

}  // namespace tess::platform
