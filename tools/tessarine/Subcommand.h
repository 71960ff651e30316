// Subcommands of tessarine-tool. Each lives in a file of its own and
// registers itself with a namespace-scope SubcommandRegistration, so adding
// one never touches the framework:
//
//   namespace {
//   int run_kv(tess::tool::Invocation& call) { ... }
//   const tess::tool::SubcommandRegistration kv{"kv", "PATH", run_kv};
//   }
//
// By the time a subcommand runs, the device is booted with the run's
// overrides, so it reads the screen, DPI, class and OS version from
// tess::device::Device::settings() like any program on the device.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/json/JsonLine.h"

namespace tess::tool {

class Invocation {
  public:
    Invocation(std::string name, std::vector<std::string> args, std::ostream& out,
               std::ostream& err)
        : name_(std::move(name)), args_(std::move(args)), out_(out), err_(err) {}

    const std::string& name() const { return name_; }
    const std::vector<std::string>& args() const { return args_; }
    size_t arg_count() const { return args_.size(); }
    // Argument i (UTF-8 on the command line) as the system's UTF-16 text.
    std::u16string arg16(size_t i) const;

    // Prints the subcommand's answer as one line; returns 0.
    int print(const json::Json& answer);
    // Reports a misuse on the error stream with the subcommand's usage;
    // returns the exit status for it (2).
    int usage_error(std::string_view message);
    // Reports a failure that is not a misuse; returns 1.
    int fail(std::string_view message);

    std::ostream& out() { return out_; }
    std::ostream& err() { return err_; }

  private:
    std::string name_;
    std::vector<std::string> args_;
    std::ostream& out_;
    std::ostream& err_;
};

using SubcommandFn = int (*)(Invocation&);

// Whether changing the device's files is what the subcommand is for; the
// tool reports on the standard error every change one that only looks made.
enum class Writes { Nothing, Device };

struct Subcommand {
    const char* usage;  // the arguments after the name, for messages
    SubcommandFn run;
    Writes writes = Writes::Nothing;
};

// Name -> subcommand, sorted for the usage text.
const std::map<std::string, Subcommand, std::less<>>& subcommands();

struct SubcommandRegistration {
    SubcommandRegistration(const char* name, const char* usage, SubcommandFn run,
                           Writes writes = Writes::Nothing);
};

}  // namespace tess::tool
