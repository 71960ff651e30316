// GDI: device contexts, bitmaps and DIB sections, block transfers, brushes, pens, regions, fonts and text drawing, device capabilities.
#pragma once

#include "types.h"
