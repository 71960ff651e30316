// Reads a headless script one line at a time, with a bound on the length of
// a line, so that a file that is no script (a device that never ends a
// line, such as /dev/zero) ends the run with a message instead of filling
// the memory. The bound leaves room for a `type` line of a megabyte.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace tess::emulator {

class ScriptReader {
  public:
    // Bytes of one line, its line end not counted.
    static constexpr std::size_t kMaxLineBytes = std::size_t{2} << 20;

    enum class Status { Line, End, TooLong, Unreadable };

    explicit ScriptReader(std::istream& in, std::size_t max_line_bytes = kMaxLineBytes)
        : in_(in), max_(max_line_bytes) {}

    // The next line without its "\n"; `line_number()` then counts it.
    Status next(std::string& line);
    int line_number() const { return number_; }

  private:
    std::istream& in_;
    std::size_t max_;
    int number_ = 0;
};

}  // namespace tess::emulator
