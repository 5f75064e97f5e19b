/*
 * Owns one unnamed kernel event for the object's lifetime; set and reset tell whether the platform
 * accepted the change.
 */
#include "runtime/event.h"

#include "platform/kernel/threads.h"

Event::Event() : handle_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

Event::~Event()
{
    if (handle_ != nullptr)
        CloseHandle(handle_);
}

void Event::wait() { WaitForSingleObject(handle_, INFINITE); }

bool Event::set() { return EventModify(handle_, EVENT_SET) != FALSE; }

bool Event::reset() { return EventModify(handle_, EVENT_RESET) != FALSE; }
