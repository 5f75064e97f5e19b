// Membership of the calling thread in the multithreaded COM apartment, for
// the lifetime of the object: the Application holds one on the UI thread,
// and every Thread holds one while its body runs.
#pragma once

#include "platform/base/types.h"

class ComInit {
public:
    ComInit();
    ~ComInit();
    ComInit(const ComInit&) = delete;
    ComInit& operator=(const ComInit&) = delete;

    // The platform's answer to the join: S_OK, S_FALSE when the thread was
    // already a member, or an error.
    HRESULT result() const { return result_; }

private:
    HRESULT result_;
};
