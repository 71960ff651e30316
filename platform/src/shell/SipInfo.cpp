// The shell's input panel query is the system parameter query: whoever hosts
// the input panel answers both.
#include <windows.h>

extern "C" BOOL SHSipInfo(UINT uiAction, UINT uiParam, PVOID pvParam, UINT fWinIni) {
    return SystemParametersInfoW(uiAction, uiParam, pvParam, fWinIni);
}
