// The two key states of the device: the asynchronous one follows the keys
// as they are pressed (GetAsyncKeyState); the synchronous one follows the
// key messages as the thread takes them off its queue (GetKeyState), so a
// window handling a key sees the shift state that held when that key was
// pressed.
#pragma once

#include <windows.h>

namespace tess::platform {

// Called when a key message leaves the input queue.
void key_message_taken(const MSG& msg);

// A key pressed on the device, delivered in this process: the key state
// moves and the key message joins the queue of the input focus here.
void inject_key_here(BYTE vk, BYTE scan, DWORD flags);
// A character typed into the input focus of this process; false when no
// window has it.
bool post_character_here(WCHAR c);

}  // namespace tess::platform
