/*
 * Runs an object's run method on a platform thread. handle_ carries the state: it is null before
 * start and after join, and set in between, even once run has returned. A finished thread must
 * therefore be joined before it can be started again.
 */
#include "runtime/thread.h"

#include "runtime/com_init.h"
#include "runtime/fatal_error.h"

#include "platform/kernel/threads.h"

#include <algorithm>
#include <array>

namespace {

// From the lowest to the highest of the five priorities a thread may ask for.
constexpr std::array<int, 5> platform_priorities = {
    THREAD_PRIORITY_LOWEST,       THREAD_PRIORITY_BELOW_NORMAL, THREAD_PRIORITY_NORMAL,
    THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST,
};

} // namespace

Thread::~Thread()
{
    if (handle_ == nullptr)
        return;
    if (is_running())
        gluck(u"Thread::~Thread", u"Thread still runs while its object is destroyed");
    CloseHandle(handle_);
}

bool Thread::start()
{
    if (handle_ != nullptr)
        return false;
    // Cleared before the thread exists, so that run does not see a request left from an earlier
    // start.
    stop_requested_.store(0);
    handle_ = CreateThread(nullptr, 0, &Thread::routine, this, 0, &id_);
    return handle_ != nullptr;
}

void Thread::join()
{
    if (handle_ == nullptr)
        return;
    WaitForSingleObject(handle_, INFINITE);
    CloseHandle(handle_);
    handle_ = nullptr;
}

// A wait of zero time only polls: the handle is signalled once the thread has ended, so a timeout
// means it has not.
bool Thread::is_running() const { return handle_ != nullptr && WaitForSingleObject(handle_, 0) == WAIT_TIMEOUT; }

bool Thread::set_priority(int priority)
{
    // Maps -2 to 2 onto the indexes 0 to 4 and clamps the rest: 0 gives index 2, normal priority,
    // and 5 gives 7, cut to 4.
    const int index = std::clamp(priority + 2, 0, static_cast<int>(platform_priorities.size()) - 1);
    return SetThreadPriority(handle_, platform_priorities[static_cast<std::size_t>(index)]) != FALSE;
}

DWORD Thread::suspend() { return SuspendThread(handle_); }

DWORD Thread::resume() { return ResumeThread(handle_); }

DWORD Thread::routine(LPVOID self)
{
    // Constructed on the new thread before run and destroyed there after run returns.
    const ComInit apartment;
    static_cast<Thread*>(self)->run();
    return 0;
}
