/*
 * Tries the other process that active_elsewhere() names first; without one, or when it does not
 * take the character, posts it here.
 */
#include "KeyInput.h"

#include "../src/windows/Activation.h"
#include "../src/windows/KeyState.h"
#include "../src/windows/RemoteWindows.h"

namespace tess::device {

bool KeyInput::type_character(char16_t c) {
    if (int pid = platform::active_elsewhere()) {
        if (platform::remote_char(pid, c))
            return true;
    }
    return platform::post_character_here(c);
}

}  // namespace tess::device
