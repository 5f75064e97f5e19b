/*
 * Runs real threads against the threading, COM apartment, event, critical section and atomic
 * helpers and checks what they leave behind. Most tests hand a lambda to a small Thread subclass
 * whose destructor joins. The lambdas capture the test's locals by reference, so those locals are
 * declared ahead of the thread and outlive it. Results are read after a join, or through atomics
 * while the thread still runs. The COM checks on the calling thread count joins from zero and
 * bring the count back to zero.
 */
#include "runtime/atomics.h"
#include "runtime/com_init.h"
#include "runtime/critical_section.h"
#include "runtime/event.h"
#include "runtime/fatal_error.h"
#include "runtime/sleep.h"
#include "runtime/thread.h"

#include "platform/kernel/com.h"
#include "platform/kernel/threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A thread whose body is given.
class BodyThread : public Thread {
public:
    explicit BodyThread(std::function<void(BodyThread&)> body) : body_(std::move(body)) {}
    // The join has to happen here and not in a base destructor: by then body_ would be destroyed
    // and run() would no longer resolve to this class, while the thread could still be using both.
    ~BodyThread() override { join(); }

private:
    void run() override { body_(*this); }

    std::function<void(BodyThread&)> body_;
};

TEST(Thread, RunsUntilAskedToStopAndIsJoined)
{
    Event started;
    std::atomic<int> polls{0};
    BodyThread thread([&](BodyThread& self) {
        while (!self.stop_requested()) {
            ++polls;
            started.set(); // only once the body has polled at least once
            sleep_ms(1);
        }
    });
    EXPECT_TRUE(thread.start());
    // A second start while the thread runs is refused, and the running body is left alone.
    EXPECT_FALSE(thread.start());
    // Without this wait the stop request could arrive before the first poll, and the check that
    // polls is at least 1 would depend on timing.
    started.wait();
    EXPECT_TRUE(thread.is_running());
    thread.request_stop();
    EXPECT_EQ(thread.stop_requested(), 1);
    thread.join();
    EXPECT_FALSE(thread.is_running());
    EXPECT_GE(polls.load(), 1);

    // Once joined it may run again, with the stop request cleared.
    EXPECT_TRUE(thread.start());
    // This run may end before its first poll, so nothing about the poll count is checked after it.
    thread.request_stop();
    thread.join();
}

TEST(Thread, JoinWithoutStartReturnsAtOnce)
{
    BodyThread thread([](BodyThread&) {});
    thread.join();
    EXPECT_FALSE(thread.is_running());
}

TEST(Thread, TheBodyRunsInTheMultithreadedApartment)
{
    // Starts at -1 so that a body that never ran can't be mistaken for a count. The expected 1
    // shows that the thread had joined its apartment before run() was entered.
    int joins_inside = -1;
    HRESULT second_join = S_OK;
    BodyThread thread([&](BodyThread&) {
        joins_inside = platform::kernel::comJoinCount();
        // Another model is refused while the thread is a member of this one.
        const HRESULT refused = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // A refused CoInitializeEx adds no membership, so no CoUninitialize is owed for it.
        second_join = refused;
    });
    ASSERT_TRUE(thread.start());
    thread.join();
    EXPECT_EQ(joins_inside, 1);
    EXPECT_EQ(second_join, RPC_E_CHANGED_MODE);
}

TEST(ComInit, LeavesOnlyWhatItJoined)
{
    {
        const ComInit outer;
        EXPECT_EQ(outer.result(), S_OK);
        {
            const ComInit nested;
            // S_FALSE still counts as a join: the count goes to 2 here, and the inner destructor
            // must take back exactly one.
            EXPECT_EQ(nested.result(), S_FALSE);
            EXPECT_EQ(platform::kernel::comJoinCount(), 2);
        }
        EXPECT_EQ(platform::kernel::comJoinCount(), 1);
    }
    EXPECT_EQ(platform::kernel::comJoinCount(), 0);

    // A thread in the other apartment is refused and stays where it was.
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    {
        // Its destructor must not call CoUninitialize. If it did, the count would fall from 1 to 0
        // and the caller would lose the membership it made itself.
        const ComInit refused;
        EXPECT_EQ(refused.result(), RPC_E_CHANGED_MODE);
    }
    EXPECT_EQ(platform::kernel::comJoinCount(), 1);
    CoUninitialize();
}

// A thread object that does not join its thread in its own destructor.
class UnjoinedThread : public Thread {
public:
    UnjoinedThread(Event& entered, Event& hold) : entered_(entered), hold_(hold) {}

private:
    // Signals that the thread is inside the body, then blocks until the test sets hold_, so the
    // test decides whether the thread is still running.
    void run() override
    {
        entered_.set();
        hold_.wait();
    }

    // Held by reference, so both events must be declared before the thread object.
    Event& entered_;
    Event& hold_;
};

TEST(ThreadDeathTest, DestroyingAThreadThatStillRunsIsFatal)
{
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // The fast style runs the statement in a child forked from the current process. The setting is
    // global to the test program, so the old value is saved and put back afterwards.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            Event entered;
            Event hold;
            UnjoinedThread thread(entered, hold);
            thread.start();
            entered.wait();
        },
        testing::ExitedWithCode(fatal_error_exit_code),
        "Gluck: Thread still runs while its object is destroyed @ Thread::~Thread\n");
    GTEST_FLAG_SET(death_test_style, style);

    // One that has ended is let go quietly.
    Event entered;
    Event hold;
    // Set before the start, so run() passes its wait at once and the thread ends by itself.
    hold.set();
    {
        UnjoinedThread thread(entered, hold);
        ASSERT_TRUE(thread.start());
        // Nothing joins this thread, so the test polls until it has ended. Leaving the scope
        // earlier would be the fatal case above.
        while (thread.is_running())
            sleep_ms(1);
    }
}

TEST(Thread, PrioritiesAreHeldToTheFiveOnOffer)
{
    // The thread reports the priority it runs at each time it is asked.
    std::atomic<int> asked{0};
    // Together with asked this forms a handshake: the thread answers when the two differ, and the
    // test waits until they are equal again.
    std::atomic<int> answered{0};
    std::atomic<int> seen{-1};
    BodyThread thread([&](BodyThread& self) {
        while (!self.stop_requested()) {
            if (answered.load() != asked.load()) {
                // Stored before answered, so once the test sees the counters agree, seen holds a
                // priority read after the latest set_priority.
                seen.store(GetThreadPriority(GetCurrentThread()));
                answered.store(asked.load());
            }
            sleep_ms(1);
        }
    });
    ASSERT_TRUE(thread.start());
    struct Case {
        int requested;
        int platform;
    };
    // Requests outside -2 to 2 are clamped to the nearest end: -5 gives the lowest priority and 7
    // the highest.
    for (const Case c :
         {Case{-5, THREAD_PRIORITY_LOWEST}, Case{-2, THREAD_PRIORITY_LOWEST}, Case{-1, THREAD_PRIORITY_BELOW_NORMAL},
          Case{0, THREAD_PRIORITY_NORMAL}, Case{1, THREAD_PRIORITY_ABOVE_NORMAL}, Case{7, THREAD_PRIORITY_HIGHEST}}) {
        EXPECT_TRUE(thread.set_priority(c.requested));
        ++asked;
        while (answered.load() != asked.load())
            sleep_ms(1);
        EXPECT_EQ(seen.load(), c.platform) << c.requested;
    }
    // The destructor of thread does the join. The atomics were declared earlier, so they are still
    // alive while it waits.
    thread.request_stop();
}

TEST(Event, ManualResetReleasesEveryWaiterUntilReset)
{
    Event event;
    std::atomic<int> released{0};
    std::vector<std::unique_ptr<BodyThread>> waiters;
    for (int i = 0; i < 3; ++i) {
        waiters.push_back(std::make_unique<BodyThread>([&](BodyThread&) {
            event.wait();
            ++released;
        }));
        ASSERT_TRUE(waiters.back()->start());
    }
    // Some waiters may not have reached wait() yet. They pass all the same, because the event
    // stays set after releasing the others.
    EXPECT_TRUE(event.set());
    for (auto& waiter : waiters)
        waiter->join();
    EXPECT_EQ(released.load(), 3);
    event.wait(); // still set
    EXPECT_TRUE(event.reset());
}

TEST(CriticalSection, KeepsOneThreadInsideAndMayBeEnteredAgain)
{
    CriticalSection section;
    // Plain integers on purpose: the section is their only protection, so a failure of exclusion
    // can show up as a lost update or as two threads inside.
    int inside = 0;
    int most_inside = 0;
    std::int64_t total = 0;
    std::vector<std::unique_ptr<BodyThread>> threads;
    for (int t = 0; t < 4; ++t) {
        threads.push_back(std::make_unique<BodyThread>([&](BodyThread&) {
            for (int i = 0; i < 1000; ++i) {
                CriticalSection::Hold hold(section);
                // The same thread enters twice, which would block forever on a lock that can't be
                // re-entered. Each Hold gives back one entry at the end of the round.
                CriticalSection::Hold again(section);
                most_inside = std::max(most_inside, ++inside);
                ++total;
                --inside;
            }
        }));
        ASSERT_TRUE(threads.back()->start());
    }
    for (auto& thread : threads)
        thread->join();
    EXPECT_EQ(total, 4000);
    EXPECT_EQ(most_inside, 1);
}

TEST(Atomics, CountFromSeveralThreads)
{
    // An ordinary integer, so the atomic functions alone keep the count right. They return the
    // value after the change: 1, 0, then -1.
    std::int32_t counter = 0;
    EXPECT_EQ(atomic_increment(&counter), 1);
    EXPECT_EQ(atomic_decrement(&counter), 0);
    EXPECT_EQ(atomic_decrement(&counter), -1);
    std::vector<std::unique_ptr<BodyThread>> threads;
    for (int t = 0; t < 4; ++t) {
        threads.push_back(std::make_unique<BodyThread>([&counter](BodyThread&) {
            for (int i = 0; i < 1000; ++i) {
                // Two increments and one decrement add 1 per round. Four threads of 1000 rounds
                // add 4000 to the starting -1, which gives 3999.
                atomic_increment(&counter);
                atomic_increment(&counter);
                atomic_decrement(&counter);
            }
        }));
        ASSERT_TRUE(threads.back()->start());
    }
    for (auto& thread : threads)
        thread->join();
    EXPECT_EQ(counter, 3999);
}

} // namespace
