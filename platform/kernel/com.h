// COM apartment membership per thread. Nothing here offers COM objects: a
// thread only joins and leaves an apartment, and the answers are those a
// caller checks (S_OK for the first join, S_FALSE for a nested one of the
// same model, RPC_E_CHANGED_MODE for a different model).
#pragma once

#include "platform/base/types.h"

#ifndef S_OK
#define S_OK (static_cast<HRESULT>(0))
#endif
#ifndef S_FALSE
#define S_FALSE (static_cast<HRESULT>(1))
#endif
#ifndef E_INVALIDARG
#define E_INVALIDARG (static_cast<HRESULT>(0x80070057u))
#endif
#ifndef RPC_E_CHANGED_MODE
#define RPC_E_CHANGED_MODE (static_cast<HRESULT>(0x80010106u))
#endif

#define COINIT_MULTITHREADED 0x0
#define COINIT_APARTMENTTHREADED 0x2

// Joins the calling thread to the apartment of the model; the reserved
// pointer must be null. Each successful join (S_OK or S_FALSE) is matched
// by one CoUninitialize.
HRESULT CoInitializeEx(LPVOID reserved, DWORD model);
// Leaves once; the last leave takes the thread out of its apartment. A
// leave without a join does nothing.
void CoUninitialize();

namespace platform::kernel {
// How often the calling thread has joined and not yet left (for tests).
int comJoinCount();
} // namespace platform::kernel
