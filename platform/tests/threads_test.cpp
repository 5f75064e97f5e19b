/*
 * Exercises threads, events, waits, critical sections, interlocked operations and mutexes through
 * their Win32 calls, with real threads running beside the test. A Gate holds a created thread at a
 * known point, so its state can be checked while it runs and its exit code afterwards. Where
 * timing must be exact, a VirtualClock is in place: the test waits until a thread is blocked,
 * moves the clock and checks how the wait ended. A named mutex is tested against a second opening
 * of its lock file, which acts as another process.
 */
#include "platform/kernel/threads.h"

#include "platform/base/errors.h"
#include "platform/testing/virtual_clock.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::testing::VirtualClock;

// Joins a thread made by CreateThread and returns its exit code.
DWORD join(HANDLE thread)
{
    // The code is read after the wait, since before it would be STILL_ACTIVE, and before the
    // handle is closed. The caller must not use the handle again.
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_TRUE(CloseHandle(thread));
    return code;
}

// Shared by a test and the thread it starts. The event is manual reset and starts unset, so once
// set the gate stays open. The destructor closes the event, so a test must join the thread or see
// passed before the gate leaves scope.
struct Gate {
    HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    std::atomic<DWORD> seenId{0};
    std::atomic<bool> passed{false};
    ~Gate() { CloseHandle(event); }
};

// Setting passed is the thread's last access to the gate, so a test that has seen it may let the
// gate go.
DWORD WINAPI waitAtGateThenReturn42(LPVOID parameter)
{
    auto* gate = static_cast<Gate*>(parameter);
    gate->seenId = GetCurrentThreadId();
    WaitForSingleObject(gate->event, INFINITE);
    gate->passed = true;
    return 42;
}

TEST(Threads, ThreadRunsAndItsHandleIsSignalledWithItsExitCode)
{
    Gate gate;
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, waitAtGateThenReturn42, &gate, 0, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, GetCurrentThreadId());

    DWORD code = 0;
    // The thread cannot have finished, because the gate is still shut; a wait of 0 only polls its
    // handle.
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT);

    SetEvent(gate.event);
    EXPECT_EQ(join(thread), 42u);
    // Read after the join, when the thread has surely stored its id.
    EXPECT_EQ(gate.seenId.load(), id);
}

TEST(Threads, ClosingTheHandleLeavesTheThreadRunning)
{
    Gate gate;
    HANDLE thread = CreateThread(nullptr, 0, waitAtGateThenReturn42, &gate, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(CloseHandle(thread));
    SetEvent(gate.event);
    // With the handle closed there is nothing left to join, so the flag is polled. This also keeps
    // the gate alive until the thread is done with it.
    while (!gate.passed.load())
        Sleep(1);
}

TEST(Threads, PriorityIsRecordedPerThread)
{
    EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_NORMAL);
    EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL));
    // THREAD_PRIORITY_ABOVE_NORMAL has the value 2 here; the refused 8 below must leave it in
    // place.
    EXPECT_EQ(GetThreadPriority(GetCurrentThread()), 2);
    SetLastError(0);
    EXPECT_FALSE(SetThreadPriority(GetCurrentThread(), 8));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(GetThreadPriority(GetCurrentThread()), 2);
    // Put back to normal, both for the comparison below and for later tests on this thread.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL);

    Gate gate;
    HANDLE thread = CreateThread(nullptr, 0, waitAtGateThenReturn42, &gate, 0, nullptr);
    EXPECT_TRUE(SetThreadPriority(thread, THREAD_PRIORITY_LOWEST));
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_LOWEST);
    EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_NORMAL);
    SetEvent(gate.event);
    join(thread);
}

// Both calls report failure with 0xFFFFFFFF instead of a suspend count, and the thread runs on to
// its normal exit code.
TEST(Threads, SuspendAndResumeReportFailure)
{
    Gate gate;
    HANDLE thread = CreateThread(nullptr, 0, waitAtGateThenReturn42, &gate, 0, nullptr);
    EXPECT_EQ(SuspendThread(thread), 0xFFFFFFFFu);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
    EXPECT_EQ(ResumeThread(thread), 0xFFFFFFFFu);
    SetEvent(gate.event);
    EXPECT_EQ(join(thread), 42u); // the thread was never stopped
}

TEST(Threads, BadHandlesFailCleanly)
{
    HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    ASSERT_TRUE(CloseHandle(event));
    // The handle was good until a moment ago, so the second close has to notice that it is stale.
    SetLastError(0);
    EXPECT_FALSE(CloseHandle(event));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_FAILED);
    EXPECT_FALSE(SetEvent(event));
    EXPECT_FALSE(CloseHandle(nullptr));
    EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));

    // A live handle of the wrong kind is refused by the thread calls just as a dead one is.
    HANDLE other = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    EXPECT_NE(other, event); // handle values are not reused
    DWORD code = 0;
    EXPECT_FALSE(GetExitCodeThread(other, &code)); // an event is not a thread
    EXPECT_EQ(GetThreadPriority(other), THREAD_PRIORITY_ERROR_RETURN);
    EXPECT_FALSE(EventModify(other, EVENT_PULSE));
    EXPECT_TRUE(CloseHandle(other));

    // No thread without a start function, and below no event with a name; the same arguments
    // without the name work in Gate.
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(CreateEvent(nullptr, TRUE, FALSE, u"named"), nullptr);
}

TEST(Events, ManualResetReleasesEveryWaiterAndAutoResetOne)
{
    struct Case {
        BOOL manualReset;
        // Result of the second poll after a single SetEvent. A manual-reset event stays set, while
        // the first poll has already used up an auto-reset one.
        DWORD secondWait;
    };
    for (const Case c : {Case{TRUE, WAIT_OBJECT_0}, Case{FALSE, WAIT_TIMEOUT}}) {
        SCOPED_TRACE(c.manualReset ? "manual reset" : "auto reset");
        HANDLE event = CreateEvent(nullptr, c.manualReset, FALSE, nullptr);
        EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
        EXPECT_TRUE(SetEvent(event));
        EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
        EXPECT_EQ(WaitForSingleObject(event, 0), c.secondWait);
        // Succeeds in both cases, although the auto-reset event is already unset.
        EXPECT_TRUE(ResetEvent(event));
        EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
        CloseHandle(event);
    }
    HANDLE initiallySet = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    EXPECT_EQ(WaitForSingleObject(initiallySet, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(EventModify(initiallySet, EVENT_RESET));
    EXPECT_EQ(WaitForSingleObject(initiallySet, 0), WAIT_TIMEOUT);
    CloseHandle(initiallySet);
}

TEST(Events, AutoResetReleasesExactlyOneWaiterPerSet)
{
    HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 4; ++i)
        waiters.emplace_back([&] {
            WaitForSingleObject(event, INFINITE);
            ++released;
        });
    // Each set waits for its release before the next one. An event keeps no count, so two sets in
    // a row could merge into one and leave a waiter blocked for good.
    for (int i = 1; i <= 4; ++i) {
        SetEvent(event);
        while (released.load() < i)
            std::this_thread::yield();
        EXPECT_EQ(released.load(), i);
    }
    for (auto& w : waiters)
        w.join();
    CloseHandle(event);
}

TEST(Waits, TimeOutOnTheRealClock)
{
    HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    const DWORD start = GetTickCount();
    EXPECT_EQ(WaitForSingleObject(event, 20), WAIT_TIMEOUT);
    // Only the lower bound is checked, since a busy machine may take longer. The unsigned
    // difference also holds when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32.
    EXPECT_GE(GetTickCount() - start, 20u);
    CloseHandle(event);
}

TEST(Waits, OnTheVirtualClockWhatComesFirstInVirtualTimeEndsTheWait)
{
    struct Case {
        const char* name;
        // Virtual milliseconds between the start of the 100 ms wait and the SetEvent.
        std::uint64_t setAfterMs;
        DWORD expected;
    };
    for (const Case c :
         {Case{"set before the deadline", 99, WAIT_OBJECT_0}, Case{"set at the deadline", 100, WAIT_TIMEOUT}}) {
        SCOPED_TRACE(c.name);
        VirtualClock clock;
        HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
        // A marker that neither expected result equals, so a thread that never stored its result
        // would show.
        std::atomic<DWORD> result{0xDEAD};
        std::thread waiter([&] { result = WaitForSingleObject(event, 100); });
        // The clock may move only once the waiter is blocked; otherwise its deadline would be
        // counted from a later time.
        EXPECT_TRUE(clock.waitForBlockedThreads(1));
        EXPECT_EQ(platform::kernel::earliestDueTime(), clock.now() + 100);
        // At 99 the event is set with 1 ms left and wins, although the clock then jumps far past
        // the deadline. At 100 the deadline has come first and the wait times out, even if the
        // waiter runs only after the event is set.
        clock.advance(c.setAfterMs);
        SetEvent(event);
        clock.advance(1000); // the waiter may get to run only now
        waiter.join();
        EXPECT_EQ(result.load(), c.expected);
        CloseHandle(event);
    }
}

// Sleeps 100 times 10 ms, 1000 ms in all, before it sets the event.
DWORD WINAPI sleepInStepsThenSet(LPVOID event)
{
    for (int i = 0; i < 100; ++i)
        Sleep(10);
    SetEvent(static_cast<HANDLE>(event));
    return 0;
}

TEST(Waits, SleepOnAnotherThreadMovesTheVirtualClockForEveryWaiter)
{
    VirtualClock clock;
    const DWORD start = GetTickCount();
    HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    std::atomic<DWORD> timed{0xDEAD};
    std::thread timedWaiter([&] { timed = WaitForSingleObject(event, 50); });
    // The timed waiter must be blocked before the sleeper starts, so that its deadline lies 50 ms
    // after the start.
    ASSERT_TRUE(clock.waitForBlockedThreads(1));

    // The sleeper moves the clock 1000 ms in steps of 10 before it sets the
    // event: the wait with a 50 ms deadline times out on the way, the wait
    // without a time limit sees the event.
    HANDLE sleeper = CreateThread(nullptr, 0, sleepInStepsThenSet, event, 0, nullptr);
    EXPECT_EQ(WaitForSingleObject(event, INFINITE), WAIT_OBJECT_0);
    timedWaiter.join();
    EXPECT_EQ(timed.load(), WAIT_TIMEOUT);
    EXPECT_EQ(join(sleeper), 0u);
    // Exactly 1000, as only the sleeper's steps have moved the clock.
    EXPECT_EQ(GetTickCount() - start, 1000u);
    CloseHandle(event);
}

TEST(CriticalSections, AreRecursiveAndExcludeOtherThreads)
{
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    long counter = 0; // guarded by section only
    auto work = [&] {
        for (int i = 0; i < 20000; ++i) {
            EnterCriticalSection(&section);
            EnterCriticalSection(&section); // the owner enters again
            ++counter;
            LeaveCriticalSection(&section);
            // Still guarded by the outer entry. If the inner leave had let the section go, this
            // increment would race and the total could fall short of 160000.
            ++counter;
            LeaveCriticalSection(&section);
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(work);
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(counter, 4 * 20000 * 2);
    DeleteCriticalSection(&section);
}

TEST(Interlocked, OperationsAreAtomicUnderContention)
{
    LONG volatile count = 0;
    LONG volatile owner = 0; // 0 free, else the taker's mark, as the receiver's buffer flag
    long guarded = 0;
    std::vector<std::thread> threads;
    // Marks start at 1 because 0 means free.
    for (LONG mark = 1; mark <= 4; ++mark)
        threads.emplace_back([&, mark] {
            for (int i = 0; i < 20000; ++i) {
                InterlockedIncrement(&count);
                // Takes the lock only when owner was 0, and storing 0 below gives it back; the
                // plain variable guarded relies on that alone.
                while (InterlockedCompareExchange(&owner, mark, 0) != 0)
                    std::this_thread::yield();
                ++guarded;
                InterlockedExchange(&owner, 0);
                // Up, down and up again adds 1 per round, so four threads with 20000 rounds end at
                // 80000.
                InterlockedDecrement(&count);
                InterlockedIncrement(&count);
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(count, 4 * 20000);
    EXPECT_EQ(guarded, 4 * 20000);

    // Exchange, compare-exchange and exchange-add return the value from before the call, whereas
    // InterlockedIncrement returns the new one.
    LONG volatile value = 5;
    EXPECT_EQ(InterlockedCompareExchange(&value, 9, 4), 5); // no match: unchanged
    EXPECT_EQ(value, 5);
    EXPECT_EQ(InterlockedCompareExchange(&value, 9, 5), 5);
    EXPECT_EQ(value, 9);
    EXPECT_EQ(InterlockedExchange(&value, 1), 9);
    EXPECT_EQ(InterlockedExchangeAdd(&value, 10), 1);
    EXPECT_EQ(value, 11);
    LONG volatile top = 0x7FFFFFFF;
    EXPECT_EQ(InterlockedIncrement(&top), static_cast<LONG>(0x80000000u)); // wraps
}

} // namespace

namespace {

TEST(Mutexes, AreOwnedByOneThreadAtATimeAndRecursively)
{
    // Created already owned by this thread, which counts as the first entry; the wait below is the
    // second.
    HANDLE mutex = CreateMutex(nullptr, TRUE, nullptr);
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0); // the owner again
    std::atomic<DWORD> other{0xDEAD};
    std::thread([&] {
        other = WaitForSingleObject(mutex, 0);
        // The last error belongs to the calling thread, so it is cleared and read inside this one.
        SetLastError(0);
        EXPECT_FALSE(ReleaseMutex(mutex));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
    }).join();
    EXPECT_EQ(other.load(), WAIT_TIMEOUT);

    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_TRUE(ReleaseMutex(mutex)); // entered twice, released twice
    // Both entries are given back, so this thread is no longer the owner and a third release
    // fails.
    EXPECT_FALSE(ReleaseMutex(mutex));
    std::thread([&] {
        other = WaitForSingleObject(mutex, INFINITE);
        ReleaseMutex(mutex);
    }).join();
    EXPECT_EQ(other.load(), WAIT_OBJECT_0);
    CloseHandle(mutex);
}

// The lock another process would meet: the same file opened anew.
class OtherProcessLock {
public:
    // Opens without O_CREAT, so the mutex must have been created first. A flock lock belongs to
    // the opening of the file, which is why a second opening conflicts even within one process.
    explicit OtherProcessLock(std::u16string_view name)
        : file_(::open(platform::kernel::namedMutexLockPath(name).c_str(), O_RDWR | O_CLOEXEC))
    {}
    ~OtherProcessLock() { ::close(file_); }
    // LOCK_NB makes it return at once instead of waiting for the holder.
    bool tryLock() { return flock(file_, LOCK_EX | LOCK_NB) == 0; }
    void unlock() { flock(file_, LOCK_UN); }

private:
    int file_;
};

TEST(Mutexes, ANamedMutexExcludesOtherProcesses)
{
    // Unique to this test process: ctest runs test processes side by side.
    std::u16string name = u"TrovikClass_test_";
    // Appends the process id digit by digit, since to_string gives narrow characters and the name
    // is UTF-16.
    for (char digit : std::to_string(getpid()))
        name += static_cast<char16_t>(digit);
    HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    // Another handle to the same mutex; the call succeeds, and the error code only tells that the
    // name was taken.
    HANDLE again = CreateMutexW(nullptr, FALSE, name.c_str());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));

    OtherProcessLock otherProcess(name);
    ASSERT_EQ(WaitForSingleObject(mutex, INFINITE), WAIT_OBJECT_0);
    EXPECT_FALSE(otherProcess.tryLock());
    std::atomic<DWORD> sameProcess{0xDEAD};
    std::thread([&] { sameProcess = WaitForSingleObject(again, 0); }).join(); // the same mutex by its other handle
    EXPECT_EQ(sameProcess.load(), WAIT_TIMEOUT);
    EXPECT_TRUE(ReleaseMutex(mutex));

    // Now the other process holds it: waits here block until it lets go.
    ASSERT_TRUE(otherProcess.tryLock());
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_TIMEOUT);
    // A wait with a time limit has to give up as well, not just the poll before it.
    EXPECT_EQ(WaitForSingleObject(mutex, 10), WAIT_TIMEOUT);
    std::atomic<DWORD> blocked{0xDEAD};
    std::thread waiter([&] {
        blocked = WaitForSingleObject(again, INFINITE);
        // Released on the thread that acquired it, as no other thread could.
        ReleaseMutex(again);
    });
    // It does not matter whether the waiter is already blocked by now: in either order it gets the
    // mutex.
    otherProcess.unlock();
    waiter.join();
    EXPECT_EQ(blocked.load(), WAIT_OBJECT_0);
    CloseHandle(again);
    CloseHandle(mutex);
}

} // namespace
