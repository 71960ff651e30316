// The one table behind every handle the platform hands out (files, find
// searches, registry keys, windows, device contexts, GDI objects, mutexes,
// modules). A handle's value encodes a slot index and that slot's generation,
// so a handle that was closed, or one never issued, or one of another kind,
// is recognised and the call fails instead of touching freed memory.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace tess::platform {

enum class HandleKind : uint8_t {
    File,
    FindSearch,
    RegistryKey,
    Window,
    DeviceContext,
    Bitmap,
    Brush,
    Pen,
    Font,
    Region,
    Mutex,
    Event,
    Module,
    ImageList,
    Menu,
    Icon,
    Other,
};

// Base of every object a handle names. Objects are shared: a call that is
// using an object keeps it alive even if another thread closes the handle.
class HandleObject {
  public:
    explicit HandleObject(HandleKind kind) : kind_(kind) {}
    virtual ~HandleObject() = default;
    HandleKind kind() const { return kind_; }

  private:
    HandleKind kind_;
};

class HandleTable {
  public:
    static HandleTable& instance();

    // Returns the new handle value; never 0 and never INVALID_HANDLE_VALUE.
    void* add(std::shared_ptr<HandleObject> object);

    // The object behind `handle` if it is live and of `kind`, else null.
    std::shared_ptr<HandleObject> find(const void* handle, HandleKind kind) const;
    // The object behind `handle` if it is live, whatever its kind.
    std::shared_ptr<HandleObject> find_any(const void* handle) const;

    template <class T>
    std::shared_ptr<T> get(const void* handle) const {
        return std::static_pointer_cast<T>(find(handle, T::kKind));
    }

    // Removes the handle; returns the object so the caller decides when it dies.
    // Null when the handle is not live or not of `kind`.
    std::shared_ptr<HandleObject> remove(const void* handle, HandleKind kind);

    // Live handles of a kind, in order of slot (for enumerations and tests).
    std::vector<void*> handles_of(HandleKind kind) const;

  private:
    struct Slot {
        std::shared_ptr<HandleObject> object;
        uint32_t generation = 1;
    };
    bool decode(const void* handle, uint32_t& index) const;

    mutable std::mutex mutex_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace tess::platform
