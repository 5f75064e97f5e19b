/*
 * Keeps a join count and a model for each thread in thread-local state, so no lock is needed. The
 * model is compared only while the count is above zero, so after the last leave a thread may join
 * either model.
 */
#include "platform/kernel/com.h"

namespace {

struct Apartment {
    int joins = 0;
    DWORD model = COINIT_MULTITHREADED;
};

thread_local Apartment apartment;

} // namespace

HRESULT CoInitializeEx(LPVOID reserved, DWORD model)
{
    if (reserved != nullptr || (model != COINIT_MULTITHREADED && model != COINIT_APARTMENTTHREADED))
        return E_INVALIDARG;
    if (apartment.joins > 0) {
        if (apartment.model != model)
            return RPC_E_CHANGED_MODE;
        ++apartment.joins;
        return S_FALSE;
    }
    apartment.joins = 1;
    apartment.model = model;
    return S_OK;
}

void CoUninitialize()
{
    if (apartment.joins > 0)
        --apartment.joins;
}

namespace platform::kernel {
int comJoinCount() { return apartment.joins; }
} // namespace platform::kernel
