// The command ids of a menu: an entry's id is its index in two parallel
// lists, the entry names and the controls that own them. Id 0 (and, in a
// menu bar, every id below 100) names nothing.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tess::skin {

class Control;

struct MenuChoice {
    std::u16string name;
    Control* owner = nullptr;
};

class MenuCommands {
  public:
    // `count` empty entries.
    void reset(size_t count);
    // Drops every entry from `count` on.
    void cut(size_t count);
    // Appends the entry; its id.
    int add(const std::u16string& name, Control* owner);
    size_t size() const { return names_.size(); }
    // The entry of `id`; empty for an id outside the lists.
    MenuChoice at(int id) const;

  private:
    std::vector<std::u16string> names_;
    std::vector<Control*> owners_;
};

}  // namespace tess::skin
