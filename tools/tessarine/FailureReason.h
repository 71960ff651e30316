// Why a load failed, in the system's own words: of the log lines written
// while it ran, the first that reports an error (it names the file and
// what is wrong; later lines only repeat that the load gave up), else the
// last line, else `fallback` when the system said nothing.
#pragma once

#include <string>

#include "common/log/LogCapture.h"

namespace tess::tool {

std::u16string failure_reason(const LogCapture& capture, const std::u16string& fallback);

}  // namespace tess::tool
