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
    tess::json::Json entries = tess::json::Json::array();
    for (const auto& [key, value] : file.table) {
        entries.push_back({tess::json::text(key), tess::json::text(value)});
    }
    return call.print({{"loaded", loaded}, {"entries", std::move(entries)}});
}

const tess::tool::SubcommandRegistration kv{"kv", "PATH", run_kv};

}  // namespace
