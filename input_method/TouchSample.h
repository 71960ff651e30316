// One remembered pen position and how long ago it was taken.
#pragma once

#include "input_method/Stopwatch.h"

namespace tess::input_method {

struct TouchSample {
    int x = 0;
    int y = 0;
    Stopwatch taken;  // started when the sample was taken
};

}  // namespace tess::input_method
