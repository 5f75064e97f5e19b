/*
 * Drives active objects through the message queue: set_active() marks an object, notify(), here
 * also called from worker threads, posts a completion to the scheduler's hidden window, and
 * dispatching that message on the UI thread runs RunL(). cancel() calls DoCancel() and then takes
 * messages itself until the object's completion arrives, keeping those of other objects for later.
 * An object has to be active before it is notified and inactive before it is destroyed, since
 * either slip is fatal; the death tests show this.
 */
#include "runtime/active.h"
#include "runtime/active_scheduler.h"
#include "runtime/event.h"
#include "runtime/fatal_error.h"
#include "runtime/thread.h"

#include "platform/kernel/threads.h"
#include "platform/testing/virtual_clock.h"
#include "platform/user/messages.h"
#include "platform/user/windowing_reset.h"
#include "platform/user/windows.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// An active object whose completion and cancel run what the test gives.
class Probe : public CActive {
public:
    std::function<void()> on_run;
    std::function<void()> on_cancel;
    int runs = 0;
    int cancels = 0;
    DWORD run_thread = 0;

protected:
    void RunL() override
    {
        ++runs;
        run_thread = GetCurrentThreadId();
        if (on_run)
            on_run();
    }
    void DoCancel() override
    {
        ++cancels;
        if (on_cancel)
            on_cancel();
    }
};

class Worker : public Thread {
public:
    explicit Worker(std::function<void()> body) : body_(std::move(body)) {}
    // Joins before body_ is destroyed, so the thread cannot still be running the function it was
    // given.
    ~Worker() override { join(); }

private:
    void run() override { body_(); }

    std::function<void()> body_;
};

struct WindowingReset {
    ~WindowingReset() { platform::user::reset_windowing(); }
};

// A scheduler installed as the Application would install it, on this
// (the UI) thread.
class ActiveObjectTest : public testing::Test {
protected:
    ActiveObjectTest() { set_active_scheduler(&scheduler); }
    ~ActiveObjectTest() override { set_active_scheduler(nullptr); }

    // Dispatches messages until the condition holds or the loop is asked to
    // quit; the quit's code, or -1.
    static int pump_until(const std::function<bool()>& done)
    {
        MSG message{};
        // Tested before each GetMessageW, which blocks on an empty queue: once the last expected
        // message is dispatched, another call might never return.
        while (!done()) {
            // The result has three cases: 0 for WM_QUIT, with the exit code in wParam, -1 for an
            // error, and nonzero for a message to dispatch.
            const BOOL got = GetMessageW(&message, nullptr, 0, 0);
            if (got == FALSE)
                return static_cast<int>(message.wParam);
            if (got == -1)
                return -1;
            DispatchMessageW(&message);
        }
        return -1;
    }

    // Declared before the scheduler and so destroyed after it: the windowing state is reset only
    // once the scheduler is gone.
    WindowingReset reset;
    CActiveScheduler scheduler{nullptr};
};

TEST_F(ActiveObjectTest, TheHiddenWindowIsMadeAsItsClassAndNameSay)
{
    HWND window = scheduler.window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(FindWindowW(u"CActiveSchedulerClass", u"CActiveScheduler"), window);
    EXPECT_EQ(GetParent(window), nullptr);
    EXPECT_NE(GetWindowLongW(window, GWL_STYLE) & WS_POPUP, 0);
    EXPECT_FALSE(IsWindowVisible(window));
}

TEST_F(ActiveObjectTest, CompletionsFromSeveralThreadsRunOnTheUiThreadInTheOrderEachThreadPosted)
{
    constexpr int workers = 4;
    constexpr int per_worker = 25;
    std::vector<std::pair<int, int>> completed; // (worker, sequence), UI thread only
    std::vector<std::vector<std::unique_ptr<Probe>>> probes(workers);
    for (int w = 0; w < workers; ++w) {
        for (int i = 0; i < per_worker; ++i) {
            auto probe = std::make_unique<Probe>();
            probe->on_run = [&completed, w, i] { completed.emplace_back(w, i); };
            // All objects are active before a worker starts, since notify() on an inactive one is
            // fatal.
            probe->set_active();
            probes[w].push_back(std::move(probe));
        }
    }
    // Declared after probes, so an early return from a failed ASSERT joins the threads before the
    // objects they notify go away.
    std::vector<std::unique_ptr<Worker>> threads;
    for (int w = 0; w < workers; ++w) {
        threads.push_back(std::make_unique<Worker>([&probes, w] {
            for (auto& probe : probes[w])
                probe->notify();
        }));
        ASSERT_TRUE(threads.back()->start());
    }

    pump_until([&] { return completed.size() == workers * per_worker; });
    threads.clear();

    std::vector<int> next(workers, 0);
    // next[w] is the number expected from worker w. Workers may interleave, as in (0,0), (2,0),
    // (0,1), but the numbers of each must rise by one from 0.
    for (const auto& [w, i] : completed)
        EXPECT_EQ(i, next[w]++) << "worker " << w;
    for (const auto& of_worker : probes) {
        for (const auto& probe : of_worker) {
            EXPECT_EQ(probe->runs, 1);
            EXPECT_FALSE(probe->is_active());
            EXPECT_EQ(probe->run_thread, GetCurrentThreadId());
        }
    }
}

TEST_F(ActiveObjectTest, AnObjectMaySetItselfActiveAgainInItsCompletion)
{
    Probe probe;
    probe.on_run = [&] {
        // The object has to count as inactive by the time RunL() is called, or set_active() here
        // would be fatal. Only the first run rearms it.
        if (probe.runs == 1) {
            probe.set_active();
            probe.notify();
        }
    };
    probe.set_active();
    probe.notify();
    pump_until([&] { return probe.runs == 2; });
    EXPECT_FALSE(probe.is_active());
}

TEST_F(ActiveObjectTest, CancelConsumesItsCompletionAndRunsTheOnesQueuedAheadAfterwards)
{
    Probe queued_ahead;
    Probe cancelled;
    bool cancelled_was_off_the_list = false;
    queued_ahead.on_run = [&] { cancelled_was_off_the_list = !cancelled.is_active(); };

    // The worker of the cancelled object gives up when asked and completes.
    Event give_up;
    // cancel() calls this before it waits, which lets the worker post. queued_ahead has posted by
    // then, so its completion lies in front and cancel() has to get past it.
    cancelled.on_cancel = [&] { give_up.set(); };
    queued_ahead.set_active();
    cancelled.set_active();
    Worker worker([&] {
        give_up.wait();
        cancelled.notify();
    });
    ASSERT_TRUE(worker.start());
    queued_ahead.notify();

    cancelled.cancel();
    worker.join();

    EXPECT_EQ(cancelled.cancels, 1);
    EXPECT_EQ(cancelled.runs, 0);
    EXPECT_FALSE(cancelled.is_active());
    EXPECT_EQ(queued_ahead.runs, 1);
    EXPECT_TRUE(cancelled_was_off_the_list);

    // Nothing of either is left in the queue.
    MSG message{};
    // A message left over would carry a pointer to an object about to be destroyed.
    EXPECT_FALSE(PeekMessageW(&message, scheduler.window(), 0, 0, PM_REMOVE));
}

TEST_F(ActiveObjectTest, CancellingAnObjectWhoseCompletionACancelAlreadyTookDoesNotWait)
{
    // Completions of first and second come ahead of third's; cancelling
    // third keeps both; first's completion then cancels second, whose
    // completion is already held.
    Probe first;
    Probe second;
    Probe third;
    // Runs inside third.cancel(), when the kept completions are delivered. The message of second
    // has left the queue by then, so waiting for it would never end.
    first.on_run = [&] { second.cancel(); };
    third.on_cancel = [&] { third.notify(); };
    for (Probe* probe : {&first, &second, &third})
        probe->set_active();
    first.notify();
    second.notify();

    third.cancel();

    EXPECT_EQ(first.runs, 1);
    EXPECT_EQ(second.cancels, 1);
    EXPECT_EQ(second.runs, 0);
    EXPECT_EQ(third.runs, 0);
    for (Probe* probe : {&first, &second, &third})
        EXPECT_FALSE(probe->is_active());
}

TEST_F(ActiveObjectTest, AQuitTakenWhileCancellingReachesTheLoopOutside)
{
    platform::testing::VirtualClock clock;
    Probe probe;
    probe.set_active();
    // The work completes once its time is up; the clock only gets there
    // when the cancelling thread has nothing left to take, that is after
    // it took the quit request.
    Worker worker([&] {
        HANDLE no_event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        WaitForSingleObject(no_event, 100);
        CloseHandle(no_event);
        probe.notify();
    });
    ASSERT_TRUE(worker.start());
    // The worker has to be in its 100 ms wait before the quit is posted, so that cancel() meets
    // the quit first and the completion later.
    ASSERT_TRUE(clock.waitForBlockedThreads(1));
    PostQuitMessage(7);

    probe.cancel();
    worker.join();
    EXPECT_FALSE(probe.is_active());
    EXPECT_EQ(probe.runs, 0);

    // The condition never holds, so only a quit can give 7: cancel() must have put back the
    // request it took.
    EXPECT_EQ(pump_until([] { return false; }), 7);
}

TEST_F(ActiveObjectTest, CancelEndsWhenTheQueueCannotBeRead)
{
    Probe probe;
    probe.set_active();
    // Without its window the scheduler can take no message at all.
    DestroyWindow(scheduler.window());
    // No completion was posted and none can arrive, so this returns only because cancel() stops on
    // a failed read. The object still ends up inactive.
    probe.cancel();
    EXPECT_EQ(probe.cancels, 1);
    EXPECT_FALSE(probe.is_active());
}

TEST_F(ActiveObjectTest, CancelOfAnObjectThatIsNotActiveDoesNothing)
{
    Probe probe;
    probe.cancel();
    EXPECT_EQ(probe.cancels, 0);
}

// Misuse ends the program through the fatal error routine, in a child
// process.
class ActiveObjectDeathTest : public ActiveObjectTest {
protected:
    // The fast style forks and runs just the statement in the child, without starting the test
    // program anew. The flag is global, so the destructor restores the former style for other
    // tests.
    ActiveObjectDeathTest() : style_(GTEST_FLAG_GET(death_test_style)) { GTEST_FLAG_SET(death_test_style, "fast"); }
    ~ActiveObjectDeathTest() override { GTEST_FLAG_SET(death_test_style, style_); }

private:
    std::string style_;
};

TEST_F(ActiveObjectDeathTest, MisuseIsFatalWithItsPlaceAndText)
{
    const auto fatal = testing::ExitedWithCode(fatal_error_exit_code);
    EXPECT_EXIT(
        {
            Probe probe;
            probe.set_active();
            probe.set_active();
        },
        fatal, "Gluck: Object is already active @ CActiveScheduler::set_active\n");
    EXPECT_EXIT(
        {
            Probe probe;
            probe.notify();
        },
        fatal, "Gluck: Active object is not active @ CActiveScheduler::notify\\(\\)\n");
    EXPECT_EXIT(
        {
            Probe probe;
            probe.set_active();
        },
        fatal, "Gluck: Active object is already active @ CActive::~CActive\\(\\)\n");
    // The probe is never deleted, since its own destructor would be fatal first, with another
    // text. That leaves the scheduler's check as the one reached.
    EXPECT_EXIT(
        {
            auto* leaked = new Probe;
            leaked->set_active();
            set_active_scheduler(nullptr);
            scheduler.~CActiveScheduler();
        },
        fatal, "Gluck: Some active objects still live while scheduler is terminating @ \n");
    EXPECT_EXIT(
        {
            Probe probe;
            scheduler.process_actives(&probe);
        },
        fatal, "Gluck: Active object is not in active list @ CActiveScheduler::process_actives\\(\\)\n");
    // PostMessageW goes around the check in notify(). The stray completion is first in the queue,
    // so cancel() meets it while waiting for that of probe and refuses to keep it.
    EXPECT_EXIT(
        {
            // A completion in the queue for an object that is not active.
            Probe stray;
            Probe probe;
            probe.set_active();
            probe.on_cancel = [&] { probe.notify(); };
            PostMessageW(scheduler.window(), active_completion_message, reinterpret_cast<WPARAM>(&stray), 0);
            probe.cancel();
        },
        fatal, "Gluck: Object to be added to pending_actives is not marked as active @ CActiveScheduler::cancel\n");
}

TEST_F(ActiveObjectDeathTest, ActiveObjectsWithoutAnApplicationAreFatal)
{
    set_active_scheduler(nullptr);
    const auto fatal = testing::ExitedWithCode(fatal_error_exit_code);
    EXPECT_EXIT(
        {
            Probe probe;
            probe.set_active();
        },
        fatal, "Gluck: No active scheduler: the Application does not exist @ CActive::set_active\n");
    EXPECT_EXIT(
        {
            Probe probe;
            probe.notify();
        },
        fatal, "Gluck: No active scheduler: the Application does not exist @ CActive::notify\n");
}

} // namespace
