/*
 * Keeps the table of subcommands and carries out what an Invocation offers them. Registrations
 * fill the table through registry() before run_tool looks a name up in it. Answers go to one
 * stream and messages to another, so the output stays plain JSON.
 */
#include "tools/tessarine/Subcommand.h"

#include "platform/device/Utf.h"

namespace tess::tool {

namespace {

// Built on first use: registrations run during static initialisation, in
// no particular order between files.
std::map<std::string, Subcommand, std::less<>>& registry() {
    static std::map<std::string, Subcommand, std::less<>> table;
    return table;
}

}  // namespace

std::u16string Invocation::arg16(size_t i) const {
    return i < args_.size() ? platform::from_utf8(args_[i]) : std::u16string();
}

int Invocation::print(const json::Json& answer) {
    out_ << json::line(answer) << '\n';
    out_.flush();
    return 0;
}

int Invocation::usage_error(std::string_view message) {
    err_ << "tessarine-tool " << name_ << ": " << message << "\n";
    // An invocation whose name is not registered gets the message without a usage line.
    auto it = subcommands().find(name_);
    if (it != subcommands().end()) {
        err_ << "usage: tessarine-tool [options] " << name_ << ' ' << it->second.usage << "\n";
    }
    return 2;
}

int Invocation::fail(std::string_view message) {
    err_ << "tessarine-tool " << name_ << ": " << message << "\n";
    return 1;
}

const std::map<std::string, Subcommand, std::less<>>& subcommands() {
    return registry();
}

SubcommandRegistration::SubcommandRegistration(const char* name, const char* usage,
                                               SubcommandFn run, Writes writes) {
    // A second registration under the same name replaces the first.
    registry()[name] = Subcommand{usage, run, writes};
}

}  // namespace tess::tool
