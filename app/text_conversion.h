// 8-bit text of the data files and the platform's edges, widened and
// narrowed as Windows-1252, the device's 8-bit code page. Characters that
// Windows-1252 lacks become '?'. A null text converts to an empty one.
#pragma once

#include "platform/base/types.h"
#include "platform/framework/cstring.h"

#include <string>

CString WideFromNarrow(const char* text);
std::string NarrowFromWide(const WCHAR* text);
