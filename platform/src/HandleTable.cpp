// Handle values: bits 0..23 hold the slot index plus one, bits 24..55 the
// slot's generation. The top byte stays zero, so INVALID_HANDLE_VALUE (all
// bits set) and small integers cast to handles never decode to a live slot
// of a later generation by chance.
#include "HandleTable.h"

namespace tess::platform {

namespace {
constexpr unsigned kIndexBits = 24;
constexpr uint64_t kIndexMask = (uint64_t{1} << kIndexBits) - 1;
constexpr uint64_t kMaxGeneration = 0xffffffffu;
}  // namespace

HandleTable& HandleTable::instance() {
    static HandleTable* table = new HandleTable;  // outlives static destructors
    return *table;
}

void* HandleTable::add(std::shared_ptr<HandleObject> object) {
    std::lock_guard lock(mutex_);
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        if (slots_.size() >= kIndexMask - 1) {
            return nullptr;
        }
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object = std::move(object);
    uint64_t value = (uint64_t{slot.generation} << kIndexBits) | (index + 1);
    return reinterpret_cast<void*>(static_cast<uintptr_t>(value));
}

bool HandleTable::decode(const void* handle, uint32_t& index) const {
    uint64_t value = reinterpret_cast<uintptr_t>(handle);
    uint64_t low = value & kIndexMask;
    uint64_t generation = value >> kIndexBits;
    if (low == 0 || generation == 0 || generation > kMaxGeneration) {
        return false;
    }
    index = static_cast<uint32_t>(low - 1);
    return index < slots_.size() && slots_[index].object && slots_[index].generation == generation;
}

std::shared_ptr<HandleObject> HandleTable::find(const void* handle, HandleKind kind) const {
    std::lock_guard lock(mutex_);
    uint32_t index;
    if (!decode(handle, index) || slots_[index].object->kind() != kind) {
        return nullptr;
    }
    return slots_[index].object;
}

std::shared_ptr<HandleObject> HandleTable::find_any(const void* handle) const {
    std::lock_guard lock(mutex_);
    uint32_t index;
    if (!decode(handle, index)) {
        return nullptr;
    }
    return slots_[index].object;
}

std::shared_ptr<HandleObject> HandleTable::remove(const void* handle, HandleKind kind) {
    std::lock_guard lock(mutex_);
    uint32_t index;
    if (!decode(handle, index) || slots_[index].object->kind() != kind) {
        return nullptr;
    }
    Slot& slot = slots_[index];
    std::shared_ptr<HandleObject> object = std::move(slot.object);
    slot.object.reset();
    // A slot whose generations are used up is retired rather than reused.
    if (slot.generation < kMaxGeneration) {
        ++slot.generation;
        free_.push_back(index);
    }
    return object;
}

std::vector<void*> HandleTable::handles_of(HandleKind kind) const {
    std::lock_guard lock(mutex_);
    std::vector<void*> out;
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        const Slot& slot = slots_[i];
        if (slot.object && slot.object->kind() == kind) {
            uint64_t value = (uint64_t{slot.generation} << kIndexBits) | (i + 1);
            out.push_back(reinterpret_cast<void*>(static_cast<uintptr_t>(value)));
        }
    }
    return out;
}

}  // namespace tess::platform
