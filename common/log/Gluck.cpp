#include "common/log/Gluck.h"

#include <windows.h>

#include <cstdlib>

#include "common/log/Log.h"

namespace tess {

namespace {

void (*g_echo)(const std::u16string&) = nullptr;

}  // namespace

void set_gluck_echo(void (*echo)(const std::u16string& line)) {
    g_echo = echo;
}

void gluck(const std::u16string& what, const std::u16string& where) {
    std::u16string line = u"Gluck: " + what + u" @ " + where + u"\n";
    TextStream& log = get_log();
    log.write(line);
    log.flush();
    if (g_echo != nullptr) {
        g_echo(line);
    }
    TerminateProcess(GetCurrentProcess(), kGluckExitCode);
    std::abort();  // not reached: the platform does not return from ending the process
}

}  // namespace tess
