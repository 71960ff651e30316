#include "emulator/DemoScript.h"

namespace tess::emulator {

std::string demo_script(const std::filesystem::path& folder, const DescribedKeyboard* keyboard) {
    const std::string dir = folder.string();
    std::string s;
    s += "# The built-in demo of the emulator.\n";
    s += "wait 100\n";
    s += "screenshot " + dir + "/1-keyboard.png\n";
    s += "type Hello, World!\\nThe lens types 42 keys.\n";
    s += "screenshot " + dir + "/2-typed.png\n";
    // The stylus held on a key: the lens opens above the keyboard.
    if (const DescribedKey* key = keyboard ? keyboard->find(u"g") : nullptr) {
        const RECT r = key->rect;
        const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        s += "down " + std::to_string(x - 2) + " " + std::to_string(y) + "\n";
        s += "wait 60\n";
        s += "move " + std::to_string(x) + " " + std::to_string(y) + "\n";
        s += "wait 60\n";
        s += "screenshot " + dir + "/3-lens.png\n";
        s += "up " + std::to_string(x) + " " + std::to_string(y) + "\n";
        s += "wait 100\n";
        s += "key backspace\n";
    }
    // The extra key steps through its pages and back to the letters.
    s += "key extra\n";
    s += "screenshot " + dir + "/4-extra.png\n";
    s += "key extra\n";
    s += "screenshot " + dir + "/4-extra-page2.png\n";
    s += "key extra\n";
    // The whole screen as the demo leaves it.
    s += "screenshot " + dir + "/5-done.png\n";
    s += "expect Hello, World!\\nThe lens types 42 keys.\n";
    return s;
}

}  // namespace tess::emulator
