// The registered window message "WM_ENDOFWENDLE", broadcast when the
// receiver goes away. Registered during static initialisation, before the
// application object starts.
#pragma once

#include "platform/base/types.h"

void RegisterEndMessage();
UINT GetEndMessageId();
