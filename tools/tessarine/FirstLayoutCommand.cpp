// `first-layout`: the layout the keyboard starts with.
#include "resources/layouts/LayoutChoice.h"
#include "tools/tessarine/Subcommand.h"

namespace {

// The argument count is checked before choose_first_layout is called, so a mistaken call ends in
// the usage error without making the choice.
int run_first_layout(tess::tool::Invocation& call) {
    if (call.arg_count() != 0) {
        return call.usage_error("takes no arguments");
    }
    return call.print({{"layout", tess::json::text(tess::choose_first_layout())}});
}

const tess::tool::SubcommandRegistration first_layout{"first-layout", "", run_first_layout};

}  // namespace
