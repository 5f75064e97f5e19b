#include "gps/gps_end_message.h"

#include "platform/user/messages.h"

namespace {

UINT g_endMessageId = 0;

// In the receiver's own file set, so it is linked wherever the receiver is.
const bool g_endMessageRegistered = (RegisterEndMessage(), true);

} // namespace

void RegisterEndMessage() { g_endMessageId = RegisterWindowMessageW(u"WM_ENDOFWENDLE"); }

UINT GetEndMessageId() { return g_endMessageId; }
