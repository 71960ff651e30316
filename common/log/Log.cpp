#include "common/log/Log.h"

#include <memory>

#include "common/log/FileLogStream.h"
#include "common/log/NullLogStream.h"
#include "common/log/Registry.h"
#include "common/paths/ExpandPath.h"

namespace tess {

namespace {

struct LogState {
    std::unique_ptr<TextStream> stream;
    bool on = false;
};

LogState& state() {
    // Never destroyed: destructors of other objects may still log at exit.
    static LogState* s = new LogState;
    return *s;
}

bool log_switch_on() {
    DWORD value = 0;
    return get_dword(u"HKEY_CURRENT_USER\\Software\\OLMO", u"Log", value) && value != 0;
}

}  // namespace

std::u16string log_file_path() {
    return u"/Temp/" + expand_path(u"%app_name%.txt");
}

TextStream& get_log() {
    LogState& s = state();
    bool on = log_switch_on();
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

}  // namespace tess
