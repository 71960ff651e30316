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
    tess::tool::JsonWriter json;
    json.begin_object().key("layouts").begin_array();
    for (const tess::LayoutEntry& entry : tess::list_layouts()) {
        json.begin_array().string(entry.name).boolean(entry.active).end_array();
    }
    json.end_array().end_object();
    return call.print(json);
}

const tess::tool::SubcommandRegistration layouts{"layouts", "", run_layouts};

}  // namespace
