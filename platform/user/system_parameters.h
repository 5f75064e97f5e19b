// The system's parameters the library asks for: which kind of handheld
// this is. The platform is a Pocket PC ("PocketPC"); tests may make it a
// smartphone ("SmartPhone") to run the library's smartphone variant.
#pragma once

#include "platform/base/types.h"

#define SPI_GETPLATFORMTYPE 257

// SPI_GETPLATFORMTYPE copies the platform's name, terminated, into the
// buffer of `parameter` bytes; fails (ERROR_INSUFFICIENT_BUFFER) when it
// does not fit. Other actions fail with ERROR_INVALID_PARAMETER.
BOOL SystemParametersInfoW(UINT action, UINT parameter, void* data, UINT iniFlags);
inline BOOL SystemParametersInfo(UINT a, UINT p, void* d, UINT f) { return SystemParametersInfoW(a, p, d, f); }

namespace platform::user {

enum class PlatformType { PocketPc, Smartphone };
// For tests; a windowing reset makes the platform a Pocket PC again.
void set_platform_type(PlatformType type);
PlatformType platform_type();

} // namespace platform::user
