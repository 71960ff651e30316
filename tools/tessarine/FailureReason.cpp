/*
 * Picks one captured log line to stand for a failed load by searching the lines for a fixed set of
 * words.
 */
#include "tools/tessarine/FailureReason.h"

namespace tess::tool {

namespace {

bool reports_error(const std::u16string& line) {
    // The search is case-sensitive, hence both spellings of error; fail also matches failed and
    // failure.
    for (const char16_t* word : {u"Error", u"error", u"fail", u"Gluck", u"invalid", u"larger"}) {
        if (line.find(word) != std::u16string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::u16string failure_reason(const LogCapture& capture, const std::u16string& fallback) {
    const std::vector<std::u16string> lines = capture.lines();
    for (const std::u16string& line : lines) {
        if (reports_error(line)) {
            return line;
        }
    }
    return lines.empty() ? fallback : lines.back();
}

}  // namespace tess::tool
