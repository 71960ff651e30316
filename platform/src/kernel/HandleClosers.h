// Which handle kinds CloseHandle closes. Files, mutexes and events are
// closable from the start; an area that owns another kind (or needs more
// than dropping the handle) registers it here.
#pragma once

#include "HandleTable.h"
#include "win/types.h"

namespace tess::platform {

// `closer`, when given, closes the handle instead of plain removal from the
// table and reports success as CloseHandle does (setting the last error on
// failure).
using HandleCloser = BOOL (*)(HANDLE);
void register_closable_kind(HandleKind kind, HandleCloser closer = nullptr);

}  // namespace tess::platform
