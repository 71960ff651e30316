// Byte by byte through the stream's buffer: a line is never held past the
// bound, whatever the file holds.
#include "emulator/ScriptReader.h"

#include <istream>

namespace tess::emulator {

ScriptReader::Status ScriptReader::next(std::string& line) {
    line.clear();
    std::streambuf* buffer = in_.rdbuf();
    if (buffer == nullptr || !in_.good())
        return in_.bad() ? Status::Unreadable : Status::End;
    bool any = false;
    for (;;) {
        int c = EOF;
        try {
            c = buffer->sbumpc();
        } catch (...) {
            in_.setstate(std::ios::badbit);
            return Status::Unreadable;
        }
        if (c == std::char_traits<char>::eof()) {
            in_.setstate(std::ios::eofbit);
            if (!any)
                return Status::End;
            ++number_;
            return Status::Line;
        }
        any = true;
        if (c == '\n') {
            ++number_;
            return Status::Line;
        }
        if (line.size() >= max_) {
            ++number_;
            return Status::TooLong;
        }
        line.push_back(static_cast<char>(c));
    }
}

}  // namespace tess::emulator
