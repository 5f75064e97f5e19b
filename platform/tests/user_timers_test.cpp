// Timers on the virtual clock: window timers and timer procedures, their
// timing, coalescing, killing from inside the callback, and timers firing
// in nested modal loops.
#include <gtest/gtest.h>

#include "platform/testing/ui_driver.h"
#include "platform/tests/user_test_support.h"
#include "platform/user/timers.h"

using namespace user_test;

namespace {

class UserTimers : public ::testing::Test {
protected:
    void SetUp() override
    {
        current_recorder() = &recorder;
        register_recording_class(u"Recorded");
        window = make_window(u"Recorded", WS_POPUP, RECT{0, 30, 100, 100});
        recorder.log.clear();
        fired().clear();
    }
    void TearDown() override { current_recorder() = nullptr; }

    static std::vector<std::pair<UINT_PTR, DWORD>>& fired()
    {
        static std::vector<std::pair<UINT_PTR, DWORD>> list;
        return list;
    }
    static void record_timer(HWND, UINT, UINT_PTR id, DWORD tick) { fired().emplace_back(id, tick); }

    platform::testing::UiSession session;
    Recorder recorder;
    HWND window = nullptr;
};

TEST_F(UserTimers, TimerProcedureFiresEveryPeriodOnTheVirtualClock)
{
    const DWORD start = GetTickCount();
    const UINT_PTR id = SetTimer(nullptr, 3, 1000, record_timer);
    ASSERT_NE(id, 0u);
    platform::testing::run_for(3500);
    ASSERT_EQ(fired().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(fired()[i].first, id);
        EXPECT_EQ(fired()[i].second - start, 1000 * (i + 1));
    }
    EXPECT_TRUE(KillTimer(nullptr, id));
    EXPECT_FALSE(KillTimer(nullptr, id));
    platform::testing::run_for(3000);
    EXPECT_EQ(fired().size(), 3u);
}

TEST_F(UserTimers, WindowTimerSendsWmTimerAndCoalescesMissedPeriods)
{
    EXPECT_EQ(SetTimer(window, 102, 30, nullptr), 102u);
    session.clock().advance(300); // ten periods pass with nobody looking
    platform::testing::pump_messages();
    EXPECT_EQ(recorder.count(window, WM_TIMER), 1);
    platform::testing::run_for(30);
    EXPECT_EQ(recorder.count(window, WM_TIMER), 2);
    DestroyWindow(window); // its timers go with it
    platform::testing::run_for(100);
    EXPECT_EQ(recorder.count(window, WM_TIMER), 2);
}

TEST_F(UserTimers, KillTimerFromInsideItsOwnCallback)
{
    static int calls = 0;
    calls = 0;
    ASSERT_NE(SetTimer(nullptr, 0, 50,
                       [](HWND, UINT, UINT_PTR timer, DWORD) {
                           ++calls;
                           EXPECT_TRUE(KillTimer(nullptr, timer));
                       }),
              0u);
    platform::testing::run_for(500);
    EXPECT_EQ(calls, 1);
}

TEST_F(UserTimers, GetMessageOnAnIdleQueueJumpsToTheNextTimer)
{
    const DWORD start = GetTickCount();
    SetTimer(window, 1, 250, nullptr);
    MSG message;
    ASSERT_TRUE(GetMessageW(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(GetTickCount() - start, 250u);
}

// A modal loop runs inside a timer message of the outer loop, and a second
// modal loop inside the first; the timers of every level keep firing.
TEST_F(UserTimers, NestedModalLoopsKeepTimersFiring)
{
    static int outerTicks = 0;
    static int depth = 0;
    outerTicks = 0;
    depth = 0;
    SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) { ++outerTicks; });
    HWND inner = make_window(u"Recorded", WS_POPUP, RECT{0, 30, 50, 60});
    auto modal_loop = [](HWND closeOn) {
        ++depth;
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
            if (message.message == WM_USER + 3 && message.hwnd == closeOn)
                break;
        }
        --depth;
    };
    int innerTimers = 0;
    recorder.handlers[WM_TIMER] = [&](HWND w, WPARAM id, LPARAM) -> LRESULT {
        if (w == window && id == 7) {
            KillTimer(window, 7);
            SetTimer(inner, 8, 40, nullptr);
            modal_loop(window); // first level
        } else if (w == inner && id == 8) {
            ++innerTimers;
            if (innerTimers == 3) {
                KillTimer(inner, 8);
                SetTimer(inner, 9, 500, nullptr);
                modal_loop(inner); // second level
                PostMessageW(window, WM_USER + 3, 0, 0);
            }
        } else if (w == inner && id == 9) {
            EXPECT_EQ(depth, 2);
            KillTimer(inner, 9);
            PostMessageW(inner, WM_USER + 3, 0, 0);
        }
        return 0;
    };
    SetTimer(window, 7, 10, nullptr);
    const DWORD start = GetTickCount();
    EXPECT_TRUE(platform::testing::run_until([&] { return recorder.count(window, WM_USER + 3) == 1 && depth == 0; }));
    EXPECT_EQ(innerTimers, 3);
    EXPECT_EQ(GetTickCount() - start, 10u + 120u + 500u);
    EXPECT_EQ(outerTicks, 6); // the window-less timer fired in both loops
}

} // namespace

namespace {

// A static object whose destructor, after the tests' message loops have
// ended and the windows are gone, kills its window-less timer and
// broadcasts a registered message, as a receiver's destructor does at
// program end; the program must end cleanly after it.
struct LateUser {
    UINT_PTR timer = 0;
    ~LateUser()
    {
        if (timer != 0)
            KillTimer(nullptr, timer);
        PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(u"WM_ENDOFWENDLE"), 0, 0);
    }
};
LateUser lateUser;

TEST(UserStaticLifetime, ATimerMadeForStaticDestructionWorks)
{
    lateUser.timer = SetTimer(nullptr, 0, 1000, [](HWND, UINT, UINT_PTR, DWORD) {});
    EXPECT_NE(lateUser.timer, 0u);
}

} // namespace
