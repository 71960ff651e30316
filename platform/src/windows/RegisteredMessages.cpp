// Registered window messages. Every process of the device must give one
// name the same number without asking the others, so the number comes from
// the name itself: an FNV-1a hash of its case-folded text folded into the
// 16384 numbers of the range. Two names that meet in one process on one
// number are told apart by probing on to the next free number, so within a
// process the numbers stay unique.
#include <windows.h>

#include <map>
#include <mutex>
#include <string>

#include "CaseFold.h"

namespace {

constexpr UINT kFirst = 0xC000;
constexpr UINT kCount = 0x4000;

struct Registered {
    std::mutex lock;
    std::map<std::u16string, UINT> by_name;
    std::map<UINT, std::u16string> by_number;
};

Registered& registered() {
    static Registered r;
    return r;
}

UINT hash_of(const std::u16string& name) {
    uint32_t h = 2166136261u;
    for (char16_t c : name) {
        h = (h ^ static_cast<uint32_t>(c & 0xFF)) * 16777619u;
        h = (h ^ static_cast<uint32_t>(c >> 8)) * 16777619u;
    }
    return h % kCount;
}

}  // namespace

extern "C" UINT WINAPI RegisterWindowMessageW(LPCWSTR lpString) {
    if (lpString == nullptr || *lpString == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string name = tess::platform::fold_case(lpString);
    Registered& r = registered();
    std::lock_guard guard(r.lock);
    if (auto it = r.by_name.find(name); it != r.by_name.end()) {
        return it->second;
    }
    UINT slot = hash_of(name);
    for (UINT i = 0; i < kCount; ++i) {
        UINT number = kFirst + (slot + i) % kCount;
        if (!r.by_number.contains(number)) {
            r.by_name[name] = number;
            r.by_number[number] = name;
            return number;
        }
    }
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
}
