/*
 * Measures seconds from GetTickCount's milliseconds: started at tick 1000 and read at 1065, a
 * watch gives 0.065.
 */
#include "input_method/Stopwatch.h"

#include <windows.h>

namespace tess::input_method {

void Stopwatch::start() {
    start_ms_ = static_cast<double>(GetTickCount());
}

double Stopwatch::elapsed() const {
    return (static_cast<double>(GetTickCount()) - start_ms_) * 0.001;
}

double Stopwatch::restart() {
    const double seconds = elapsed();
    start();
    return seconds;
}

}  // namespace tess::input_method
