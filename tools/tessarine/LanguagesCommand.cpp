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
    tess::tool::JsonWriter json;
    json.begin_object().key("current").string(current).key("languages").begin_array();
    for (const std::u16string& name : tess::list_languages()) {
        json.string(name);
    }
    json.end_array().end_object();
    return call.print(json);
}

const tess::tool::SubcommandRegistration languages{"languages", "", run_languages};

}  // namespace
