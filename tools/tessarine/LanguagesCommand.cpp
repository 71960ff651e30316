// `languages`: the interface languages as the settings program lists them,
// the one in use first; a missing choice is written as "language english"
// first, as the program's start does.
#include "resources/languages/Languages.h"
#include "tools/tessarine/Subcommand.h"

namespace {

int run_languages(tess::tool::Invocation& call) {
    if (call.arg_count() != 0) {
        return call.usage_error("takes no arguments");
    }
    const std::u16string current = tess::startup_language();
    return call.print({{"current", tess::json::text(current)},
                       {"languages", tess::json::texts(tess::list_languages())}});
}

const tess::tool::SubcommandRegistration languages{"languages", "", run_languages};

}  // namespace
