// `layout NAME`: the layout record as the keyboard fills it, default files
// written as the keyboard would.
#include "resources/layouts/MyLayout.h"
#include "tools/tessarine/Subcommand.h"

namespace {

void write_rows(tess::tool::JsonWriter& json, const std::vector<std::u16string>& rows) {
    json.begin_array();
    for (const std::u16string& row : rows) {
        json.string(row);
    }
    json.end_array();
}

int run_layout(tess::tool::Invocation& call) {
    if (call.arg_count() != 1) {
        return call.usage_error("wants one NAME");
    }
    tess::MyLayout layout;
    layout.Init(call.arg16(0));
    tess::tool::JsonWriter json;
    json.begin_object();
    json.key("name").string(layout.name);
    json.key("short").string(layout.short_caption);
    json.key("rows");
    write_rows(json, layout.rows);
    json.key("shifted");
    write_rows(json, layout.shifted_rows);
    json.end_object();
    return call.print(json);
}

const tess::tool::SubcommandRegistration layout{"layout", "NAME", run_layout};

}  // namespace
