// The system's text for an error code, as the message boxes of the settings
// store show it: at most 300 characters.
#pragma once

#include "platform/base/types.h"
#include "platform/framework/cstring.h"

CString SystemErrorText(DWORD error);
