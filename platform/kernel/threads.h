// Threads, events, critical sections and interlocked operations.
//
// A thread or event handle is a kernel handle (platform/kernel/kernel_object.h):
// WaitForSingleObject waits on either, CloseHandle closes either. Waits with
// a time-out count the time on the installed clock, so on the virtual clock
// they end when the clock is moved past their deadline.
#pragma once

#include "platform/base/types.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/kernel_object.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

using SIZE_T = std::size_t;

#ifndef WINAPI
#define WINAPI
#endif

struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID parameter);

#define WAIT_OBJECT_0 0x00000000u
#define WAIT_ABANDONED 0x00000080u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu

#define STILL_ACTIVE 0x00000103u

// The device's thread priorities: smaller is more urgent.
#define THREAD_PRIORITY_TIME_CRITICAL 0
#define THREAD_PRIORITY_HIGHEST 1
#define THREAD_PRIORITY_ABOVE_NORMAL 2
#define THREAD_PRIORITY_NORMAL 3
#define THREAD_PRIORITY_BELOW_NORMAL 4
#define THREAD_PRIORITY_LOWEST 5
#define THREAD_PRIORITY_ABOVE_IDLE 6
#define THREAD_PRIORITY_IDLE 7
#define THREAD_PRIORITY_ERROR_RETURN 0x7FFFFFFF

#define EVENT_PULSE 1
#define EVENT_RESET 2
#define EVENT_SET 3

// Threads. The thread runs at once (no creation flags are supported); its
// handle is signalled when the thread procedure has returned, and its exit
// code is the procedure's result.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize, LPTHREAD_START_ROUTINE startAddress,
                    LPVOID parameter, DWORD creationFlags, LPDWORD threadId);
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
HANDLE GetCurrentThread(); // a pseudo handle, valid in the calling thread only
DWORD GetCurrentThreadId();

// The priority is recorded and reported back; the host schedules every
// thread alike. Values outside THREAD_PRIORITY_TIME_CRITICAL..IDLE fail.
BOOL SetThreadPriority(HANDLE thread, int priority);
int GetThreadPriority(HANDLE thread);

// Stopping a thread from outside is not offered: these fail (0xFFFFFFFF,
// ERROR_NOT_SUPPORTED). Threads are asked to end and then waited for.
DWORD SuspendThread(HANDLE thread);
DWORD ResumeThread(HANDLE thread);

// WAIT_OBJECT_0 when the object is signalled within the time-out,
// WAIT_TIMEOUT when not, WAIT_FAILED (ERROR_INVALID_HANDLE) for a handle that
// names nothing to wait on. INFINITE waits without a time limit.
DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);

// Events: a manual-reset event stays signalled until reset and releases every
// waiter; an auto-reset event releases one waiter and resets itself. Named
// events are not supported (null, ERROR_NOT_SUPPORTED).
HANDLE CreateEventW(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCWSTR name);
inline HANDLE CreateEvent(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCWSTR name)
{
    return CreateEventW(attributes, manualReset, initialState, name);
}
// EVENT_SET or EVENT_RESET; anything else fails with ERROR_INVALID_PARAMETER.
BOOL EventModify(HANDLE event, DWORD function);
inline BOOL SetEvent(HANDLE event) { return EventModify(event, EVENT_SET); }
inline BOOL ResetEvent(HANDLE event) { return EventModify(event, EVENT_RESET); }

// Mutexes: owned by one thread at a time, recursively (the owner may wait
// on it again and releases it as often). WaitForSingleObject takes it. A
// named mutex is shared with the other processes of this user that use the
// same device root: while one holds it, a wait on it in another process
// blocks. The name is case-sensitive; a second CreateMutex of a name that
// this process has open gives a new handle to the same mutex, with
// ERROR_ALREADY_EXISTS. A mutex still owned when its thread ends stays owned.
HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCWSTR name);
inline HANDLE CreateMutex(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCWSTR name)
{
    return CreateMutexW(attributes, initialOwner, name);
}
// Fails with ERROR_NOT_OWNER unless the calling thread owns the mutex.
BOOL ReleaseMutex(HANDLE mutex);

namespace platform::kernel {
// The host file whose lock stands for a named mutex (empty when the user
// has no private folder for it).
std::string namedMutexLockPath(std::u16string_view name);
// For tests: while set, CreateThread fails with ERROR_NOT_ENOUGH_MEMORY, as
// when the system has no room for another thread.
void setThreadCreationFails(bool fail);
} // namespace platform::kernel

// Critical sections are recursive: the owning thread may enter again and
// leaves as often as it entered.
struct CRITICAL_SECTION {
    alignas(std::recursive_mutex) unsigned char opaque[sizeof(std::recursive_mutex)];
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

void InitializeCriticalSection(LPCRITICAL_SECTION section);
void EnterCriticalSection(LPCRITICAL_SECTION section);
void LeaveCriticalSection(LPCRITICAL_SECTION section);
void DeleteCriticalSection(LPCRITICAL_SECTION section);

// Interlocked operations, sequentially consistent. Increment and Decrement
// return the new value; Exchange and CompareExchange the value before.
inline LONG InterlockedIncrement(LONG volatile* target)
{
    // The new value wraps like the stored one instead of overflowing.
    return static_cast<LONG>(static_cast<ULONG>(std::atomic_ref<LONG>(const_cast<LONG&>(*target)).fetch_add(1)) + 1u);
}

inline LONG InterlockedDecrement(LONG volatile* target)
{
    return static_cast<LONG>(static_cast<ULONG>(std::atomic_ref<LONG>(const_cast<LONG&>(*target)).fetch_sub(1)) - 1u);
}

inline LONG InterlockedExchange(LONG volatile* target, LONG value)
{
    return std::atomic_ref<LONG>(const_cast<LONG&>(*target)).exchange(value);
}

inline LONG InterlockedExchangeAdd(LONG volatile* target, LONG value)
{
    return std::atomic_ref<LONG>(const_cast<LONG&>(*target)).fetch_add(value);
}

// Stores `exchange` when the target holds `comparand`.
inline LONG InterlockedCompareExchange(LONG volatile* target, LONG exchange, LONG comparand)
{
    std::atomic_ref<LONG>(const_cast<LONG&>(*target)).compare_exchange_strong(comparand, exchange);
    return comparand;
}
