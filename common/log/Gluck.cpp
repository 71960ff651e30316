#include "common/log/Gluck.h"

#include <windows.h>

#include <cstdlib>

#include "common/log/Log.h"

namespace tess {

void gluck(const std::u16string& what, const std::u16string& where) {
    TextStream& log = get_log();
    log.write(u"Gluck: ").write(what).write(u" @ ").write(where).write(u"\n");
    log.flush();
    TerminateProcess(GetCurrentProcess(), 0);
    std::abort();  // not reached: the platform does not return from ending the process
}

}  // namespace tess
