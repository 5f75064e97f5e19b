// Message queues: re-entrant sends, posting and sending from another
// thread, filters, key translation, registered messages and broadcasts.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/testing/ui_driver.h"
#include "platform/tests/user_test_support.h"
#include "platform/user/input.h"

using namespace user_test;

namespace {

// The window is created without WS_VISIBLE and the log is emptied after creation, so the tests
// count only what they cause themselves.
class UserMessages : public ::testing::Test {
protected:
    void SetUp() override
    {
        current_recorder() = &recorder;
        register_recording_class(u"Recorded");
        window = make_window(u"Recorded", WS_POPUP, RECT{0, 30, 100, 100});
        recorder.log.clear();
    }
    void TearDown() override { current_recorder() = nullptr; }

    platform::testing::UiSession session;
    Recorder recorder;
    HWND window = nullptr;
};

TEST_F(UserMessages, SendMessageIsReentrant)
{
    // Each level sends to the same window before it returns: depth 0 gives 1, depth 1 gives 11,
    // depth 2 gives 111 and depth 3 gives 1111, in four calls.
    recorder.handlers[WM_USER] = [](HWND w, WPARAM depth, LPARAM) -> LRESULT {
        if (depth == 0)
            return 1;
        return 10 * SendMessageW(w, WM_USER, depth - 1, 0) + 1;
    };
    EXPECT_EQ(SendMessageW(window, WM_USER, 3, 0), 1111);
    EXPECT_EQ(recorder.count(window, WM_USER), 4);
}

TEST_F(UserMessages, PostedMessagesComeInOrderAndFiltersPickAmongThem)
{
    PostMessageW(window, WM_USER + 1, 1, 0);
    PostMessageW(window, WM_USER + 2, 2, 0);
    PostMessageW(window, WM_USER + 3, 3, 0);
    MSG message;
    // The range skips the first message without removing it, so it is still there for the next
    // peek.
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_USER + 2, WM_USER + 3, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_USER + 2));
    // PM_NOREMOVE leaves the message queued, which is why the GetMessageW below returns the same
    // one.
    ASSERT_TRUE(PeekMessageW(&message, window, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_USER + 1));
    ASSERT_TRUE(GetMessageW(&message, window, 0, 0));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_USER + 1));
    ASSERT_TRUE(GetMessageW(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_USER + 3));
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));

    // GetMessageW returns FALSE for the quit and hands over the exit code in wParam.
    PostQuitMessage(7);
    EXPECT_FALSE(GetMessageW(&message, nullptr, WM_USER, WM_USER)); // the quit passes any filter
    EXPECT_EQ(message.wParam, 7u);
    // Posting to a handle that names no window fails.
    EXPECT_FALSE(PostMessageW(reinterpret_cast<HWND>(0x1234), WM_USER, 0, 0));
}

TEST_F(UserMessages, AnotherThreadPostsAndSends)
{
    std::atomic<LRESULT> sentResult{0};
    recorder.handlers[WM_USER + 5] = [](HWND, WPARAM wParam, LPARAM) -> LRESULT { return wParam * 2; };
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            PostMessageW(window, WM_USER + 4, i, 0);
        // Blocks the worker until this thread has run the handler, which doubles 21 to 42.
        sentResult = SendMessageW(window, WM_USER + 5, 21, 0); // runs on the window's thread
    });
    MSG message;
    int posted = 0;
    // The send is handled on this thread, inside the peek or the wait.
    auto done = [&] { return recorder.count(window, WM_USER + 5) == 1 && posted == 100; };
    // A handled send yields no message of its own, so a peek can return FALSE just after running
    // it. Without the second look at done(), WaitMessage could then sleep with nothing left to
    // wake it.
    while (!done()) {
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (!done()) // the peek may have handled the send
                WaitMessage();
            continue;
        }
        if (message.message == WM_USER + 4) {
            // The wParam must equal the number received so far, which proves that posts from one
            // thread arrive in order and without gaps.
            EXPECT_EQ(message.wParam, static_cast<WPARAM>(posted));
            ++posted;
        }
    }
    // Joined only after the loop: the worker's send needs this thread to handle messages, so an
    // earlier join would deadlock.
    worker.join();
    EXPECT_EQ(sentResult, 42);
    EXPECT_EQ(recorder.count(window, WM_USER + 5), 1);
}

TEST_F(UserMessages, GetMessageWaitsForAPostFromAnotherThread)
{
    std::thread worker([&] {
        // Holds the post back until a thread is blocked, so that GetMessageW really has to wait
        // instead of finding the message already queued.
        session.clock().waitForBlockedThreads(1);
        PostMessageW(window, WM_USER + 9, 0, 0);
    });
    MSG message;
    ASSERT_TRUE(GetMessageW(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_USER + 9));
    worker.join();
}

TEST_F(UserMessages, TranslateMessageMakesTheCharacterComeNext)
{
    SetFocus(window);
    platform::testing::key_down(VK_SHIFT);
    // Drops the Shift press, so the key list starts with the A key; the Shift release still shows
    // as the last WM_KEYUP.
    recorder.log.clear();
    platform::testing::press_key('A');
    platform::testing::key_up(VK_SHIFT);
    std::vector<UINT> keys;
    for (const Received& r : recorder.log) {
        if (r.message >= WM_KEYFIRST && r.message <= WM_KEYLAST)
            keys.push_back(r.message);
    }
    EXPECT_EQ(keys, (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KEYUP}));
    for (const Received& r : recorder.log) {
        if (r.message == WM_CHAR) {
            // Shift is still held when the character is made, hence the capital.
            EXPECT_EQ(r.wParam, static_cast<WPARAM>(u'A'));
        }
    }
    // A held key makes the state negative, so zero or more means Shift is up.
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
}

TEST_F(UserMessages, RegisteredMessagesAreSharedByNameAndBroadcastToTopLevelWindows)
{
    // Registered messages get ids from 0xC000 upwards, and names that differ only in case share
    // one id.
    const UINT id = RegisterWindowMessageW(u"WM_ENDOFWENDLE");
    EXPECT_GE(id, 0xC000u);
    EXPECT_EQ(RegisterWindowMessageW(u"wm_endofwendle"), id);
    EXPECT_NE(RegisterWindowMessageW(u"Another"), id);

    HWND second = make_window(u"Recorded", WS_POPUP, RECT{0, 0, 10, 10});
    // A child of a top-level window, there to show that a broadcast does not reach children.
    HWND child = make_window(u"Recorded", WS_CHILD, RECT{0, 0, 5, 5}, second);
    PostMessageW(HWND_BROADCAST, id, 1, 2);
    platform::testing::pump_messages();
    EXPECT_EQ(recorder.count(window, id), 1);
    EXPECT_EQ(recorder.count(second, id), 1);
    EXPECT_EQ(recorder.count(child, id), 0);
    // A sent broadcast has been handled when the call returns, so the count is read without
    // pumping.
    SendMessageW(HWND_BROADCAST, id, 0, 0);
    EXPECT_EQ(recorder.count(window, id), 2);
}

TEST_F(UserMessages, DestroyingAWindowDropsItsPostedMessages)
{
    PostMessageW(window, WM_USER, 0, 0);
    DestroyWindow(window);
    MSG message;
    // The filter admits only WM_USER, so other messages left by the destruction cannot affect the
    // result.
    EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_REMOVE));
}

} // namespace
