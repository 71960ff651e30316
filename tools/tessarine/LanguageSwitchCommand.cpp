// `language-switch NAME`: picks an interface language as the settings
// program's selector does: the choice is saved (in lower case) whether or
// not the language's file can be read; "file" tells which it was.
#include "common/paths/LetterCase.h"
#include "common/text_files/KeyValueFile.h"
#include "resources/languages/Languages.h"
#include "tools/tessarine/Subcommand.h"

namespace {

int run_language_switch(tess::tool::Invocation& call) {
    if (call.arg_count() != 1) {
        return call.usage_error("wants one NAME");
    }
    const std::u16string name = call.arg16(0);
    bool file = false;
    tess::switch_language(name, [&file](const std::u16string& path) {
        tess::KeyValueFile strings;
        file = strings.load(path);
    });
    const std::u16string saved =
        tess::KeyValueFile(tess::language_settings_path()).get(u"language", std::u16string());
    if (saved != tess::lower_case(name)) {
        return call.fail("cannot save the choice in lng/lng.ini");
    }
    return call.print({{"saved", tess::json::text(saved)}, {"file", file}});
}

const tess::tool::SubcommandRegistration language_switch{
    "language-switch", "NAME", run_language_switch, tess::tool::Writes::Device};

}  // namespace
