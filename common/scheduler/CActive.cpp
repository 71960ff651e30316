/*
 * Numbers active objects for reports and refuses to let one be destroyed while the scheduler may
 * still hold a pointer to it.
 */
#include "common/scheduler/CActive.h"

#include <string>

#include "common/log/Gluck.h"
#include "common/scheduler/CActiveScheduler.h"

namespace tess {

namespace {
// Atomic, so objects constructed on several threads at once get different ids.
std::atomic<uint32_t> g_next_id{1};
}

CActive::CActive() : id_(g_next_id++) {}

CActive::~CActive() {
    if (active_) {
        gluck(u"Active object " + CActiveScheduler::decimal(id_) + u" is already active",
              u"CActive::~CActive()");
    }
}

void CActive::cancel() {
    if (active_) {
        CActiveScheduler::current().cancel(*this);
    }
}

}  // namespace tess
