// `zip PATH`: the entries of a skin archive (PATH is a device path) as the
// archive reader walks them, with their sizes, in walk order.
#include "common/archive/ArchiveReader.h"
#include "tools/tessarine/Subcommand.h"

namespace {

int run_zip(tess::tool::Invocation& call) {
    if (call.arg_count() != 1) {
        return call.usage_error("wants one PATH");
    }
    tess::ArchiveReader archive;
    archive.open(call.arg16(0));
    tess::tool::JsonWriter json;
    json.begin_object().key("entries").begin_array();
    for (auto name = archive.next_entry(); !name.empty(); name = archive.next_entry()) {
        json.begin_array().string(name).number(archive.entry_size()).end_array();
    }
    json.end_array().end_object();
    return call.print(json);
}

const tess::tool::SubcommandRegistration zip{"zip", "PATH", run_zip};

}  // namespace
