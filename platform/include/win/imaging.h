// The platform image decompressor: GIF, BMP and JPEG into a bitmap.
#pragma once

#include "types.h"
