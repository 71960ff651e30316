// The fatal report, for states a program cannot continue from: writes
// "Gluck: " + what + " @ " + where to the log, flushes it and ends the
// process at once with exit code 0, without any further clean-up.
#pragma once

#include <string>

namespace tess {

[[noreturn]] void gluck(const std::u16string& what, const std::u16string& where);

// For tools beside the system, whose callers learn of a failure by the exit
// status: the fatal report then ends the process with `exit_code` and first
// hands its line to `echo` (may be null), since the log may be off. The
// system's programs never call it.
void set_gluck_exit(unsigned exit_code, void (*echo)(const std::u16string& line));

}  // namespace tess
