// The framework's key codes: what the form window hands its container for
// a platform virtual key, so controls never see the platform's numbering.
// Codes 1-3 also name the modifiers in the key-state query.
#pragma once

#include <windows.h>

namespace tess::skin {

namespace key {
constexpr int kNone = 0;
constexpr int kShift = 1;
constexpr int kControl = 2;
constexpr int kAlt = 3;
constexpr int kLeft = 4;
constexpr int kRight = 5;
constexpr int kUp = 6;
constexpr int kDown = 7;
constexpr int kEscape = 8;
constexpr int kReturn = 9;
constexpr int kSpace = 10;
constexpr int kBack = 11;
constexpr int kDelete = 12;
constexpr int kInsert = 13;
constexpr int kHome = 14;
constexpr int kEnd = 15;
constexpr int kNext = 16;
constexpr int kPrior = 17;
constexpr int kTab = 18;
constexpr int kApps = 19;
constexpr int kA = 20;  // "A"-"Z": 20-45
constexpr int k0 = 46;  // "0"-"9": 46-55
constexpr int kF3 = 58;
constexpr int kF4 = 59;
}  // namespace key

// The code of a virtual key; kNone for keys the framework does not name.
int key_code(UINT virtual_key);

// Whether the modifier named by code 1, 2 or 3 is held, as the thread's
// key state says at the time of the question; false for other codes.
bool key_state(int code);

}  // namespace tess::skin
