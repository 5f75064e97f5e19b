// The file time: 100-nanosecond intervals since 1601-01-01 00:00 UTC, as
// two 32-bit words.
#pragma once

#include "platform/base/types.h"

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
using PFILETIME = FILETIME*;
using LPFILETIME = FILETIME*;
