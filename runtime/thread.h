// A thread of the program's own: derive, give run() the body, start it and
// join it.
//
// A Thread runs once at a time: start refuses while a handle is held, so a
// thread is joined before it is started again. The owner asks the body to
// end with request_stop; the body polls stop_requested. The body runs as a
// member of the multithreaded COM apartment.
//
// A class that derives from Thread stops and joins its thread in its own
// destructor: by the time ~Thread runs, the body's object is half gone, so
// a thread still running then is a fatal error.
#pragma once

#include "platform/base/types.h"

#include <atomic>

class Thread {
public:
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // False while a thread is held; else clears the stop request and starts
    // run() on a new thread. True when a thread was created.
    bool start();
    // Waits for the thread to end (at once when none was started) and lets
    // its handle go.
    void join();

    void request_stop() { stop_requested_.store(1); }
    int stop_requested() const { return stop_requested_.load(); }
    bool is_running() const;

    // -2 (lowest) to 2 (highest), 0 normal; values beyond are held to the ends.
    bool set_priority(int priority);
    // The platform's answers: the previous suspend count, or 0xFFFFFFFF.
    DWORD suspend();
    DWORD resume();

protected:
    Thread() = default;
    virtual void run() = 0;

private:
    static DWORD routine(LPVOID self);

    HANDLE handle_ = nullptr;
    DWORD id_ = 0;
    // Written by the owner, read by the running body.
    std::atomic<int> stop_requested_{0};
};
