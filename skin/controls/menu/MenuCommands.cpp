/*
 * Maps command ids to names and owners in two parallel vectors whose index is the id, so their
 * lengths must stay equal. After cut(n), add hands out ids from n again; at() answers an unknown
 * id with an empty choice.
 */
#include "skin/controls/menu/MenuCommands.h"

namespace tess::skin {

void MenuCommands::reset(size_t count) {
    names_.assign(count, std::u16string());
    owners_.assign(count, nullptr);
}

void MenuCommands::cut(size_t count) {
    if (count < names_.size()) {
        names_.resize(count);
        owners_.resize(count);
    }
}

int MenuCommands::add(const std::u16string& name, Control* owner) {
    names_.push_back(name);
    owners_.push_back(owner);
    return static_cast<int>(names_.size() - 1);
}

MenuChoice MenuCommands::at(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= names_.size()) {
        return {};
    }
    return {names_[static_cast<size_t>(id)], owners_[static_cast<size_t>(id)]};
}

}  // namespace tess::skin
