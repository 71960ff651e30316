// `layouts`: the settings program's list of layouts with their active
// marks, in list order (default files written as the settings program
// would).
#include "resources/layouts/LayoutListing.h"
#include "tools/tessarine/Subcommand.h"

namespace {

int run_layouts(tess::tool::Invocation& call) {
    if (call.arg_count() != 0) {
        return call.usage_error("takes no arguments");
    }
    tess::json::Json layouts = tess::json::Json::array();
    for (const tess::LayoutEntry& entry : tess::list_layouts()) {
        layouts.push_back({tess::json::text(entry.name), entry.active});
    }
    return call.print({{"layouts", std::move(layouts)}});
}

const tess::tool::SubcommandRegistration layouts{"layouts", "", run_layouts};

}  // namespace
