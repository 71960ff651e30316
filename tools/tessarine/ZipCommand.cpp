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
    tess::json::Json entries = tess::json::Json::array();
    for (auto name = archive.next_entry(); !name.empty(); name = archive.next_entry()) {
        entries.push_back({tess::json::text(name), archive.entry_size()});
    }
    return call.print({{"entries", std::move(entries)}});
}

const tess::tool::SubcommandRegistration zip{"zip", "PATH", run_zip};

}  // namespace
