// Named mutexes and events shared by every process of the device, and the
// waits on them. A mutex is owned by a thread and may be taken again by its
// owner (it must be released as often); a process that ends frees what it
// held, so a crashed program never blocks the next one. Handles are closed
// with CloseHandle.
#pragma once

#include "types.h"

#define WAIT_OBJECT_0 0x00000000L
#define WAIT_ABANDONED 0x00000080L
#define WAIT_TIMEOUT 0x00000102L
#define WAIT_FAILED 0xFFFFFFFF

#define ERROR_NOT_OWNER 288L

extern "C" {

HANDLE WINAPI CreateMutexW(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner,
                           LPCWSTR lpName);
BOOL WINAPI ReleaseMutex(HANDLE hMutex);
HANDLE WINAPI CreateEventW(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset,
                           BOOL bInitialState, LPCWSTR lpName);
BOOL WINAPI SetEvent(HANDLE hEvent);
BOOL WINAPI ResetEvent(HANDLE hEvent);
DWORD WINAPI WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);

}  // extern "C"

#define CreateMutex CreateMutexW
#define CreateEvent CreateEventW
