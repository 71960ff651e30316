// A headless script run on the emulator for the tests: its result and
// what it printed and reported.
#pragma once

#include <sstream>
#include <string>

#include "emulator/Emulator.h"
#include "emulator/ScriptRunner.h"

namespace tess::emulator {

struct ScriptRun {
    ScriptResult result;
    std::string out, err;
};

inline ScriptRun run(Emulator& emulator, const std::string& script) {
    std::ostringstream out, err;
    std::istringstream in(script);
    ScriptResult result = ScriptRunner(emulator, out, err).run(in, "test");
    return {result, out.str(), err.str()};
}

}  // namespace tess::emulator
