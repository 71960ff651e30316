// tessarine-tool: looks at a device root the way the system's programs see
// it and answers in JSON. See Tool.h.
#include <iostream>

#include "tools/tessarine/Tool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return tess::tool::run_tool(args, std::cout, std::cerr);
}
