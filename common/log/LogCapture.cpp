#include "common/log/LogCapture.h"

#include <algorithm>

namespace tess {

namespace {

// A log is a few kilobytes a run; a bound keeps a chatty loop from costing
// unbounded memory.
constexpr size_t kMaxCapturedUnits = size_t{1} << 19;

LogCapture*& current() {
    static LogCapture* capture = nullptr;
    return capture;
}

}  // namespace

LogCapture::LogCapture() {
    current() = this;
}

LogCapture::~LogCapture() {
    if (current() == this) {
        current() = nullptr;
    }
}

std::vector<std::u16string> LogCapture::lines() const {
    std::vector<std::u16string> out;
    size_t start = 0;
    while (start < text_.size()) {
        size_t end = std::min(text_.find(u'\n', start), text_.size());
        out.push_back(text_.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

void LogCapture::append(const char16_t* first, const char16_t* last) {
    const size_t room = kMaxCapturedUnits - std::min(kMaxCapturedUnits, text_.size());
    text_.append(first, first + std::min(room, static_cast<size_t>(last - first)));
}

LogCapture* active_log_capture() {
    return current();
}

}  // namespace tess
