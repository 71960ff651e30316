// tessarine-golden GOLDEN SCREENSHOT: whether a screenshot shows what its
// golden shows, within the tolerance of ScreenComparison. Exit status 0 when
// it does, 1 when it does not (the message says how many pixels and where),
// 2 when a file cannot be read or the command line is wrong.
#include <iostream>
#include <string>

#include "tools/golden/ScreenComparison.h"

using namespace tess::golden;

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::cout << "usage: tessarine-golden GOLDEN SCREENSHOT\n";
        return 0;
    }
    if (argc != 3) {
        std::cerr << "usage: tessarine-golden GOLDEN SCREENSHOT\n";
        return 2;
    }
    const auto golden = read_screen_png(argv[1]);
    const auto actual = read_screen_png(argv[2]);
    for (const auto& [image, name] : {std::pair{&golden, argv[1]}, std::pair{&actual, argv[2]}}) {
        if (!*image) {
            std::cerr << name << ": cannot be read as a PNG file\n";
            return 2;
        }
    }
    const ScreenComparison c = compare_screens(*golden, *actual);
    if (!c.same_size) {
        std::cerr << argv[2] << ": " << actual->width << "x" << actual->height << ", the golden "
                  << argv[1] << " is " << golden->width << "x" << golden->height << "\n";
        return 1;
    }
    if (!c.matches()) {
        std::cerr << argv[2] << ": " << c.unmatched << " pixels differ from the golden " << argv[1]
                  << " within x " << c.left << "-" << c.right - 1 << ", y " << c.top << "-"
                  << c.bottom - 1 << "\n";
        return 1;
    }
    return 0;
}
