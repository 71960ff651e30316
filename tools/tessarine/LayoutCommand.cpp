// `layout NAME`: the layout record as the keyboard fills it, default files
// written as the keyboard would.
#include "resources/layouts/MyLayout.h"
#include "tools/tessarine/Subcommand.h"

namespace {

int run_layout(tess::tool::Invocation& call) {
    if (call.arg_count() != 1) {
        return call.usage_error("wants one NAME");
    }
    tess::MyLayout layout;
    layout.Init(call.arg16(0));
    return call.print({{"name", tess::json::text(layout.name)},
                       {"short", tess::json::text(layout.short_caption)},
                       {"rows", tess::json::texts(layout.rows)},
                       {"shifted", tess::json::texts(layout.shifted_rows)}});
}

const tess::tool::SubcommandRegistration layout{"layout", "NAME", run_layout};

}  // namespace
