// The fatal report, for states a program cannot continue from: writes
// "Gluck: " + what + " @ " + where to the log, flushes it and ends the
// process at once, without any further clean-up. The process ends with
// kGluckExitCode, never 0: whoever started it (a test, a script, the
// emulator's list of programs) must not read a fatal report as success.
#pragma once

#include <string>

namespace tess {

inline constexpr unsigned kGluckExitCode = 1;

[[noreturn]] void gluck(const std::u16string& what, const std::u16string& where);

// For tools beside the system, whose users may have the log off: the fatal
// report first hands its line to `echo` (null for none). The system's
// programs never call it.
void set_gluck_echo(void (*echo)(const std::u16string& line));

}  // namespace tess
