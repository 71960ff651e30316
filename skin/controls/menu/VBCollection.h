// An indexed list (from 0) whose every index is checked: reading outside
// the list is a programming error and ends the program with the fatal
// report, never a read of someone else's memory.
#pragma once

#include <cstddef>
#include <vector>

#include "common/log/Gluck.h"

namespace tess::skin {

template <class T>
class VBCollection {
  public:
    size_t count() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void add(T item) { items_.push_back(std::move(item)); }
    void clear() { items_.clear(); }

    T& operator[](size_t pos) { return items_[checked(pos)]; }
    const T& operator[](size_t pos) const { return items_[checked(pos)]; }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    size_t checked(size_t pos) const {
        if (pos >= items_.size()) {
            gluck(u"pos is invalid", u"VBCollection::operator[]");
        }
        return pos;
    }

    std::vector<T> items_;
};

}  // namespace tess::skin
