// `next-layout NAME`: the layout the keyboard steps to from NAME.
#include "resources/layouts/LayoutChoice.h"
#include "tools/tessarine/Subcommand.h"

namespace {

int run_next_layout(tess::tool::Invocation& call) {
    if (call.arg_count() != 1) {
        return call.usage_error("wants the current layout's NAME");
    }
    return call.print({{"layout", tess::json::text(tess::choose_next_layout(call.arg16(0)))}});
}

const tess::tool::SubcommandRegistration next_layout{"next-layout", "NAME", run_next_layout};

}  // namespace
