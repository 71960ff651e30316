// The tool as a function, so that tests run it in-process: parses the
// options, boots the device root with the run's overrides and hands the
// rest to the named subcommand. Returns the exit status: 0 done, 1 failed,
// 2 misuse.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tess::tool {

int run_tool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tess::tool
