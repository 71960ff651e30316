/*
 * Picks the log stream anew on each request. get_log has current_stream read the registry switch
 * and keep or replace the stream to match, and a capture in force adds a wrapper that copies the
 * text to both places. The stream and wrapper live in one process-wide state, so a reference from
 * get_log can dangle once a later call finds the switch changed.
 */
#include "common/log/Log.h"

#include <memory>

#include "common/log/FileLogStream.h"
#include "common/log/LogCapture.h"
#include "common/log/NullLogStream.h"
#include "common/log/Registry.h"
#include "common/paths/ExpandPath.h"

namespace tess {

namespace {

// Hands every write to the current stream and to the capture in force.
class CapturingStream : public TextStream {
  public:
    using TextStream::write;
    void attach(TextStream& stream, LogCapture& capture) {
        stream_ = &stream;
        capture_ = &capture;
    }
    TextStream& write(const char16_t* first, const char16_t* last) override {
        capture_->append(first, last);
        stream_->write(first, last);
        return *this;
    }
    void flush() override { stream_->flush(); }

  private:
    TextStream* stream_ = nullptr;
    LogCapture* capture_ = nullptr;
};

struct LogState {
    std::unique_ptr<TextStream> stream;
    bool on = false;
    CapturingStream capturing;
};

LogState& state() {
    // Never destroyed: destructors of other objects may still log at exit.
    static LogState* s = new LogState;
    return *s;
}

bool log_switch_on() {
    DWORD value = 0;
    // Counts as off when the value is missing or of another type, since get_dword then returns
    // false.
    return get_dword(u"HKEY_CURRENT_USER\\Software\\OLMO", u"Log", value) && value != 0;
}

}  // namespace

std::u16string log_file_path() {
    return u"/Temp/" + expand_path(u"%app_name%.txt");
}

namespace {

TextStream& current_stream(LogState& s) {
    bool on = log_switch_on();
    // The stream test covers the first call, when on already reads false but nothing has been made
    // yet.
    if (s.stream && s.on == on) {
        return *s.stream;
    }
    s.stream.reset();
    s.on = on;
    if (on) {
        s.stream = std::make_unique<FileLogStream>(log_file_path());
    } else {
        s.stream = std::make_unique<NullLogStream>();
    }
    return *s.stream;
}

}  // namespace

TextStream& get_log() {
    LogState& s = state();
    TextStream& stream = current_stream(s);
    LogCapture* capture = active_log_capture();
    if (capture == nullptr) {
        return stream;
    }
    // Attached again on each call, because both the stream and the capture may have changed since
    // the last one.
    s.capturing.attach(stream, *capture);
    return s.capturing;
}

}  // namespace tess
