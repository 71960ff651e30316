// `kv PATH`: a settings file as KeyValueFile reads it, entries in table
// order. PATH is a device path; macros and either slash are allowed.
#include "common/text_files/KeyValueFile.h"
#include "tools/tessarine/Subcommand.h"

namespace {

int run_kv(tess::tool::Invocation& call) {
    if (call.arg_count() != 1) {
        return call.usage_error("wants one PATH");
    }
    tess::KeyValueFile file;
    bool loaded = file.load(call.arg16(0));
    tess::tool::JsonWriter json;
    json.begin_object().key("loaded").boolean(loaded).key("entries").begin_array();
    for (const auto& [key, value] : file.table) {
        json.begin_array().string(key).string(value).end_array();
    }
    json.end_array().end_object();
    return call.print(json);
}

const tess::tool::SubcommandRegistration kv{"kv", "PATH", run_kv};

}  // namespace
