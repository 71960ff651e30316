// Copies a fuzz input so that its last byte sits right before an
// inaccessible page: any read past the end faults at once, with or without
// a sanitizer.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace tess::fuzz {

class GuardedInput {
  public:
    GuardedInput(const uint8_t* data, size_t size) {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        const size_t body = (size + page - 1) / page * page;
        length_ = body + page;
        void* map =
            mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (map == MAP_FAILED) {
            std::abort();
        }
        base_ = static_cast<uint8_t*>(map);
        mprotect(base_ + body, page, PROT_NONE);
        data_ = base_ + body - size;
        if (size != 0) {
            std::memcpy(data_, data, size);
        }
        size_ = size;
    }
    ~GuardedInput() { munmap(base_, length_); }
    GuardedInput(const GuardedInput&) = delete;
    GuardedInput& operator=(const GuardedInput&) = delete;

    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }

  private:
    uint8_t* base_ = nullptr;
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t length_ = 0;
};

}  // namespace tess::fuzz
