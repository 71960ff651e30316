// Keeps a copy of what the process writes to its log while it lives,
// whether the log is switched on or not, so that a program can tell its
// user why an operation failed in the system's own words (the inspection
// tool answers with the line that explains a failed load). The log itself
// is unaffected. One capture at a time; it keeps at most 1 MiB of text.
#pragma once

#include <string>
#include <vector>

namespace tess {

class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::u16string& text() const { return text_; }
    // The text cut at every "\n"; the line ends are dropped.
    std::vector<std::u16string> lines() const;

    // For the log: appends what was written.
    void append(const char16_t* first, const char16_t* last);

  private:
    std::u16string text_;
};

// The capture in force, or null.
LogCapture* active_log_capture();

}  // namespace tess
