// COM: IUnknown, IClassFactory, GUIDs and their comparison, HRESULT values, CoInitializeEx and CoUninitialize.
#pragma once

#include "types.h"
