// A manual-reset event: once set it stays set, releasing every waiter, until
// it is reset. Not set at creation.
#pragma once

#include "platform/base/types.h"

class Event {
public:
    Event();
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Waits without a time limit.
    void wait();
    bool set();
    bool reset();

private:
    HANDLE handle_;
};
