// The fatal report, for states a program cannot continue from: writes
// "Gluck: " + what + " @ " + where to the log, flushes it and ends the
// process at once with exit code 0, without any further clean-up.
#pragma once

#include <string>

namespace tess {

[[noreturn]] void gluck(const std::u16string& what, const std::u16string& where);

}  // namespace tess
