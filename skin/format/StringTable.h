// The translation table of an interface language: text key -> text to show.
#pragma once

#include <map>
#include <string>

namespace tess::skin {

class StringTable {
  public:
    StringTable() = default;
    explicit StringTable(std::map<std::u16string, std::u16string> table)
        : table_(std::move(table)) {}

    // The translation of `text` when it is a key, else `text` itself.
    const std::u16string& translate(const std::u16string& text) const {
        auto it = table_.find(text);
        return it == table_.end() ? text : it->second;
    }
    size_t size() const { return table_.size(); }

  private:
    std::map<std::u16string, std::u16string> table_;
};

}  // namespace tess::skin
