// For the tests of the tools: runs a built program through the shell, as a
// person would, and gives its exit status and what it printed. Redirections
// in the command choose which streams are read ("2>&1" for both).
#pragma once

#include <stdio.h>
#include <sys/wait.h>

#include <string>

namespace tess::test {

struct ProgramResult {
    int status = -1;  // the exit status, -1 when it did not exit normally
    std::string out;  // what it wrote on its standard output
};

inline ProgramResult run_program(const std::string& command) {
    ProgramResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        result.out.append(buffer, n);
    }
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace tess::test
