/*
 * Builds threads, events and critical sections on pthreads and std::recursive_mutex. A wait finds
 * the object behind a handle, sleeps until it is signalled and then acquires it; a finishing
 * thread or a set event changes that state under waitMutex() and calls wakeWaiters() afterwards.
 * The running thread and its handle share one ThreadObject, so either may go first. Waits and
 * priority calls recognise the calling thread's pseudo handle by its value, before any lookup.
 */
#include "platform/kernel/threads.h"

#include "platform/base/errors.h"
#include "platform/kernel/waitable_object.h"

#include <pthread.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <new>

namespace platform::kernel {
namespace {

constexpr std::uintptr_t kCurrentThreadPseudoHandle = static_cast<std::uintptr_t>(-2);

DWORD newThreadId()
{
    // Ids are small, never 0 and never reused within the process.
    static std::atomic<DWORD> next{0x100};
    // Gives 0x100, 0x104, 0x108 and so on; the atomic add keeps ids distinct when threads ask at
    // once.
    return next.fetch_add(4);
}

// Stays signalled once ended, because acquire() is not overridden, so later waits succeed too. The
// priority is atomic since it is used without waitMutex(), which guards ended_ and exitCode_.
class ThreadObject final : public WaitableObject {
public:
    explicit ThreadObject(DWORD id) : id_(id) {}

    bool isSignalled() const override { return ended_; }

    DWORD id() const { return id_; }
    int priority() const { return priority_.load(); }
    void setPriority(int priority) { priority_.store(priority); }

    // Under waitMutex().
    DWORD exitCode() const { return ended_ ? exitCode_ : STILL_ACTIVE; }

    void finish(DWORD exitCode)
    {
        {
            // Code and flag change under one lock, so GetExitCodeThread, which takes the same
            // lock, sees either STILL_ACTIVE or the final code.
            std::lock_guard lock(waitMutex());
            exitCode_ = exitCode;
            ended_ = true;
        }
        wakeWaiters();
    }

private:
    const DWORD id_;
    std::atomic<int> priority_{THREAD_PRIORITY_NORMAL};
    bool ended_ = false;
    DWORD exitCode_ = STILL_ACTIVE;
};

std::atomic<bool> threadCreationFails{false};

// What the calling thread knows of itself. Trivially destructible on
// purpose: static destructors that run after the thread-local objects of the
// main thread are gone may still ask for the thread id.
thread_local ThreadObject* tlsThread = nullptr; // threads made by CreateThread
thread_local DWORD tlsThreadId = 0;             // any other thread
thread_local int tlsPriority = THREAD_PRIORITY_NORMAL;

struct ThreadStart {
    std::shared_ptr<ThreadObject> thread;
    LPTHREAD_START_ROUTINE routine;
    LPVOID parameter;
};

void* runThread(void* argument)
{
    std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(argument));
    // The thread keeps its own object alive while it runs, even when every
    // handle to it has been closed.
    const std::shared_ptr<ThreadObject> self = std::move(start->thread);
    tlsThread = self.get();
    tlsThreadId = self->id();
    const DWORD exitCode = start->routine(start->parameter);
    // tlsThread does not own the object, and self may be its last reference. Clearing it keeps
    // destructors of thread-local objects, which run after this function returns, from reaching a
    // freed object through the priority calls.
    tlsThread = nullptr;
    self->finish(exitCode);
    return nullptr;
}

bool isCurrentThreadPseudoHandle(HANDLE handle)
{
    return reinterpret_cast<std::uintptr_t>(handle) == kCurrentThreadPseudoHandle;
}

class EventObject final : public WaitableObject {
public:
    EventObject(bool manualReset, bool signalled) : manualReset_(manualReset), signalled_(signalled) {}

    bool isSignalled() const override { return signalled_; }
    void acquire() override
    {
        if (!manualReset_)
            signalled_ = false;
    }
    void set(bool signalled) { signalled_ = signalled; }

private:
    const bool manualReset_;
    bool signalled_;
};

// The calling thread seen through its pseudo handle: a thread waiting on
// itself waits for something that cannot happen while it waits.
class CallingThreadObject final : public WaitableObject {
public:
    bool isSignalled() const override { return false; }
};

std::shared_ptr<WaitableObject> waitableFromHandle(HANDLE handle)
{
    if (isCurrentThreadPseudoHandle(handle)) {
        // One object serves all threads because it has no state. It is never freed, so a wait
        // during static destruction can still use it.
        static const auto* const callingThread =
            new std::shared_ptr<WaitableObject>(std::make_shared<CallingThreadObject>());
        return *callingThread;
    }
    return objectFromHandleAs<WaitableObject>(handle);
}

std::recursive_mutex& mutexOf(LPCRITICAL_SECTION section)
{
    // The mutex was built by placement new inside a byte array, so std::launder is needed to reach
    // it from the array's address. This holds only between InitializeCriticalSection and
    // DeleteCriticalSection.
    return *std::launder(reinterpret_cast<std::recursive_mutex*>(section->opaque));
}

} // namespace

DWORD WaitableObject::wait(std::optional<Tick> deadline)
{
    // The lock covers both the test and acquire(), so two waiters cannot take the same setting of
    // an auto-reset event. On a time-out nothing is acquired.
    std::unique_lock lock(waitMutex());
    if (!waitForCondition(lock, deadline, [&] { return isSignalled(); }))
        return WAIT_TIMEOUT;
    acquire();
    return WAIT_OBJECT_0;
}

} // namespace platform::kernel

using namespace platform::kernel;

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T stackSize, LPTHREAD_START_ROUTINE startAddress, LPVOID parameter,
                    DWORD creationFlags, LPDWORD threadId)
{
    constexpr DWORD kStackSizeIsReservation = 0x00010000;
    // The reservation flag is accepted but changes nothing: stackSize sets the pthread's stack
    // size either way.
    if (!startAddress || (creationFlags & ~kStackSizeIsReservation) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (threadCreationFails.load()) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto thread = std::make_shared<ThreadObject>(newThreadId());
    HANDLE handle = openHandle(thread);

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // Nothing joins the thread, so it is detached and the host reclaims it at its end; callers
    // learn of that end through the ThreadObject.
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    // Zero keeps the host's default. Smaller requests are raised to PTHREAD_STACK_MIN, below which
    // pthreads refuses the size.
    if (stackSize != 0)
        pthread_attr_setstacksize(&attributes, std::max<SIZE_T>(stackSize, PTHREAD_STACK_MIN));
    auto* start = new ThreadStart{thread, startAddress, parameter};
    pthread_t native;
    const int failure = pthread_create(&native, &attributes, runThread, start);
    pthread_attr_destroy(&attributes);
    if (failure != 0) {
        // No thread exists to take over start, so it is deleted here, and the handle opened
        // earlier must be closed as well.
        delete start;
        closeHandle(handle);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (threadId)
        *threadId = thread->id();
    return handle;
}

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode)
{
    std::shared_ptr<ThreadObject> object = objectFromHandleAs<ThreadObject>(thread);
    if (!object || !exitCode) {
        SetLastError(object ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard lock(waitMutex());
    *exitCode = object->exitCode();
    return TRUE;
}

HANDLE GetCurrentThread() { return reinterpret_cast<HANDLE>(kCurrentThreadPseudoHandle); }

DWORD GetCurrentThreadId()
{
    // Threads from CreateThread had their id set in runThread; any other thread gets one at its
    // first call, 0 meaning none yet.
    if (tlsThreadId == 0)
        tlsThreadId = newThreadId();
    return tlsThreadId;
}

BOOL SetThreadPriority(HANDLE thread, int priority)
{
    if (priority < THREAD_PRIORITY_TIME_CRITICAL || priority > THREAD_PRIORITY_IDLE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (isCurrentThreadPseudoHandle(thread)) {
        // A thread made by CreateThread keeps its priority in its object, where others can read it
        // through a handle. Other threads have only their thread-local value.
        if (tlsThread)
            tlsThread->setPriority(priority);
        else
            tlsPriority = priority;
        return TRUE;
    }
    std::shared_ptr<ThreadObject> object = objectFromHandleAs<ThreadObject>(thread);
    if (!object)
        return FALSE;
    object->setPriority(priority);
    return TRUE;
}

int GetThreadPriority(HANDLE thread)
{
    if (isCurrentThreadPseudoHandle(thread))
        return tlsThread ? tlsThread->priority() : tlsPriority;
    std::shared_ptr<ThreadObject> object = objectFromHandleAs<ThreadObject>(thread);
    return object ? object->priority() : THREAD_PRIORITY_ERROR_RETURN;
}

namespace {
DWORD refuseToSuspendOrResume(HANDLE thread)
{
    if (!isCurrentThreadPseudoHandle(thread) && !objectFromHandleAs<ThreadObject>(thread))
        return 0xFFFFFFFFu;
    SetLastError(ERROR_NOT_SUPPORTED);
    return 0xFFFFFFFFu;
}
} // namespace

DWORD SuspendThread(HANDLE thread) { return refuseToSuspendOrResume(thread); }

DWORD ResumeThread(HANDLE thread) { return refuseToSuspendOrResume(thread); }

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds)
{
    // This reference keeps the object alive during the wait, even if another thread closes the
    // handle.
    std::shared_ptr<WaitableObject> waitable = waitableFromHandle(object);
    if (!waitable)
        return WAIT_FAILED;
    return waitable->wait(deadlineAfter(milliseconds));
}

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCWSTR name)
{
    if (name && *name) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    return openHandle(std::make_shared<EventObject>(manualReset != FALSE, initialState != FALSE));
}

BOOL EventModify(HANDLE event, DWORD function)
{
    std::shared_ptr<EventObject> object = objectFromHandleAs<EventObject>(event);
    if (!object)
        return FALSE;
    if (function != EVENT_SET && function != EVENT_RESET) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    {
        // Waiters test the state under this same lock. Without it, a waiter could find the event
        // unset, miss the wake-up and go on sleeping.
        std::lock_guard lock(waitMutex());
        object->set(function == EVENT_SET);
    }
    if (function == EVENT_SET)
        wakeWaiters();
    return TRUE;
}

void InitializeCriticalSection(LPCRITICAL_SECTION section) { new (section->opaque) std::recursive_mutex; }

void EnterCriticalSection(LPCRITICAL_SECTION section) { mutexOf(section).lock(); }

void LeaveCriticalSection(LPCRITICAL_SECTION section) { mutexOf(section).unlock(); }

// Ends the mutex's life but frees no storage, which belongs to the caller. No thread may still own
// the section, as destroying a locked mutex is undefined.
void DeleteCriticalSection(LPCRITICAL_SECTION section) { mutexOf(section).~recursive_mutex(); }

namespace platform::kernel {
void setThreadCreationFails(bool fail) { threadCreationFails.store(fail); }
} // namespace platform::kernel
