// The process-wide diagnostic log. Off unless the 32-bit number "Log" under
// HKEY_CURRENT_USER\Software\OLMO is non-zero; then every write goes to
// "\Temp\" + program file name + ".txt", started anew each time logging is
// switched on. Callers ask for the stream at every write and never keep it:
//
//   get_log().write(u"(MyLayout::Init) TIME :").write(seconds).write(u"\n");
//
// The switch is read at every call, so turning it on or off takes effect at
// the next write. Swapping the stream takes no lock: the switch must not be
// toggled while several threads log.
#pragma once

#include <string>

#include "common/text_files/TextStream.h"

namespace tess {

TextStream& get_log();
// "/Temp/" + expand_path("%app_name%.txt").
std::u16string log_file_path();

}  // namespace tess
