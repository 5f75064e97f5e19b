// The scheduler of active objects: completions posted from any thread as
// window messages to a hidden window of the UI thread, where each runs its
// object's RunL.
//
// The Application of the skin library makes the one scheduler and installs
// it with set_active_scheduler; active objects reach it through
// active_scheduler(). Everything but notify belongs to the UI thread that
// made the scheduler.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/types.h"

#include <memory>

class CActive;

// The completion message, posted to the scheduler's window with the object
// in wParam.
inline constexpr UINT active_completion_message = 0x405;

class CActiveScheduler {
public:
    // Registers the window class (with the module instance) and makes the
    // hidden window; a window that cannot be made is a fatal error.
    explicit CActiveScheduler(HINSTANCE module_instance);
    // Every object must be completed or cancelled by now (fatal otherwise).
    virtual ~CActiveScheduler();
    CActiveScheduler(const CActiveScheduler&) = delete;
    CActiveScheduler& operator=(const CActiveScheduler&) = delete;

    void set_active(CActive& active);
    // Any thread.
    void notify(CActive& active);
    // Completes one object: off the list, no longer active, then its RunL.
    int process_actives(CActive* active);
    void cancel(CActive& active);

    HWND window() const;

private:
    struct Lists;
    std::unique_ptr<Lists> lists_;
    HWND window_ = nullptr;
};

// The installed scheduler, or null while no Application exists.
CActiveScheduler* active_scheduler();
void set_active_scheduler(CActiveScheduler* scheduler);
