// Critical sections, recursive as on the device. The record the caller owns
// points at a host mutex made by InitializeCriticalSection and freed by
// DeleteCriticalSection; the owner and depth fields are kept for debuggers.
#include <mutex>

#include "win/base.h"

namespace {

std::recursive_mutex* mutex_of(LPCRITICAL_SECTION section) {
    return section == nullptr ? nullptr
                              : static_cast<std::recursive_mutex*>(section->Implementation);
}

}  // namespace

extern "C" void InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
    if (lpCriticalSection == nullptr) {
        return;
    }
    lpCriticalSection->LockCount = 0;
    lpCriticalSection->OwnerThread = 0;
    lpCriticalSection->Implementation = new std::recursive_mutex;
}

extern "C" void EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
    if (auto* mutex = mutex_of(lpCriticalSection)) {
        mutex->lock();
        lpCriticalSection->OwnerThread = GetCurrentThreadId();
        ++lpCriticalSection->LockCount;
    }
}

extern "C" BOOL TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
    auto* mutex = mutex_of(lpCriticalSection);
    if (mutex == nullptr || !mutex->try_lock()) {
        return FALSE;
    }
    lpCriticalSection->OwnerThread = GetCurrentThreadId();
    ++lpCriticalSection->LockCount;
    return TRUE;
}

extern "C" void LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
    if (auto* mutex = mutex_of(lpCriticalSection)) {
        if (--lpCriticalSection->LockCount == 0) {
            lpCriticalSection->OwnerThread = 0;
        }
        mutex->unlock();
    }
}

extern "C" void DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
    if (lpCriticalSection == nullptr) {
        return;
    }
    delete mutex_of(lpCriticalSection);
    lpCriticalSection->Implementation = nullptr;
}
