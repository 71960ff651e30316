// The second argument of an event hook: whatever the sender adds to the
// notification (a click record, a grid record, a value, a name). Events
// are fired and handled within one call, so the argument refers to the
// sender's object and never owns it; a receiver asks for the type it
// expects and gets null when the sender passed something else, so a
// mismatch is a missing argument, never a misread one.
#pragma once

#include <concepts>
#include <type_traits>
#include <typeinfo>

namespace tess::skin {

class EventArg {
  public:
    EventArg() = default;
    template <class T>
    requires(!std::same_as<std::remove_cvref_t<T>, EventArg>) EventArg(const T& value)
        : data_(&value), type_(&typeid(T)) {}

    // The argument when it is a T, else null. Valid only during the call.
    template <class T>
    const T* get() const {
        return type_ != nullptr && *type_ == typeid(T) ? static_cast<const T*>(data_) : nullptr;
    }
    bool empty() const { return data_ == nullptr; }

  private:
    const void* data_ = nullptr;
    const std::type_info* type_ = nullptr;
};

}  // namespace tess::skin
