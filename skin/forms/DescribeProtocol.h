// How a script or a screen reader asks a form window for its description:
// it sends the registered message named kDescribeMessage with its own
// window in wParam, and the form sends it one WM_COPYDATA whose dwData is
// kDescriptionData and whose bytes are the description, UTF-8 JSON.
#pragma once

#include <windows.h>

namespace tess::skin {

inline constexpr const char16_t* kDescribeMessage = u"TessarineDescribeForm";
inline constexpr ULONG_PTR kDescriptionData = 0x54455353;  // "TESS"

}  // namespace tess::skin
