// An active object: work that finishes on another thread and is completed
// on the UI thread.
//
// The owner marks the object active (set_active) when it hands work to a
// worker; the worker calls notify once when the work is done (or given up
// after a cancel); the scheduler then runs RunL on the UI thread. Every
// active object completes exactly once, cancelled or not, and is no longer
// active when it is destroyed.
//
// The calls reach the Application's scheduler, which must exist.
#pragma once

#include <atomic>

class CActiveScheduler;

class CActive {
public:
    CActive() = default;
    virtual ~CActive();
    CActive(const CActive&) = delete;
    CActive& operator=(const CActive&) = delete;

    bool is_active() const { return active_.load(); }

    // UI thread.
    void set_active();
    // Any thread: posts the completion.
    void notify();
    // UI thread: when active, DoCancel and wait for the completion, which
    // is consumed instead of running RunL.
    void cancel();

protected:
    // The completion, on the UI thread; the object is no longer active, so
    // it may be set active again here.
    virtual void RunL() = 0;
    // Makes the worker finish soon and notify.
    virtual void DoCancel() = 0;

private:
    friend class CActiveScheduler;

    // Written on the UI thread, read by the notifying worker.
    std::atomic<bool> active_{false};
};
