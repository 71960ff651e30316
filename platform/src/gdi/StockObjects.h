// The stock objects: made once, shared by every device context, never
// deleted (DeleteObject on them succeeds and does nothing).
#pragma once

#include "win/gdi.h"

namespace tess::platform::gdi {

// The handle of stock object `which` (GetStockObject numbering), or null.
HGDIOBJ stock_object(int which);
// The 1 × 1 bitmap a new memory device context holds.
HBITMAP stock_bitmap();

}  // namespace tess::platform::gdi
