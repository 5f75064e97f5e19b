// Window classes and windows: message order on creation, placement and
// destruction, failed creation, subclassing, relations and look-up.
#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "platform/testing/ui_driver.h"
#include "platform/tests/user_test_support.h"
#include "platform/user/input.h"

using namespace user_test;

namespace {

// Gives each test its own session and recorder. The window procedure is a plain function, so it
// finds the recorder through the pointer that current_recorder() returns rather than through the
// fixture.
class UserWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before a window is made, because messages already arrive while make_window runs.
        current_recorder() = &recorder;
        register_recording_class(u"Recorded");
    }
    // Runs before the members are destroyed. The recorder goes first, as it is declared last, so a
    // message sent while the session ends must not find a pointer to it.
    void TearDown() override { current_recorder() = nullptr; }

    platform::testing::UiSession session;
    Recorder recorder;
};

TEST_F(UserWindows, CreationSendsCreateSizeMoveThenActivatesAVisibleWindow)
{
    // Starts as a value that is no real handle, so the check for null below also proves that the
    // WM_CREATE handler ran.
    HWND parentSeenInCreate = reinterpret_cast<HWND>(1);
    recorder.handlers[WM_CREATE] = [&](HWND window, WPARAM, LPARAM lParam) -> LRESULT {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        EXPECT_EQ(create->cx, 100);
        EXPECT_FALSE(IsWindowVisible(window)); // shown only after creation
        parentSeenInCreate = GetParent(window);
        return 0;
    };
    // The class was registered as "Recorded"; the lower-case name must find it too.
    HWND window = make_window(u"recorded", WS_POPUP | WS_VISIBLE, RECT{10, 40, 110, 90});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(parentSeenInCreate, nullptr);
    const std::vector<UINT> expected{WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS};
    EXPECT_EQ(recorder.messages_of(window), expected);
    // Size is packed with the width in the low word: 110 - 10 = 100 and 90 - 40 = 50.
    EXPECT_EQ(recorder.log[1].lParam, MAKELPARAM(100, 50));
    EXPECT_EQ(recorder.log[2].lParam, MAKELPARAM(10, 40));
    EXPECT_EQ(GetForegroundWindow(), window);
    EXPECT_EQ(GetFocus(), window);
}

TEST_F(UserWindows, CreateReturningMinusOneFailsAndDestroysTheWindow)
{
    // A result of -1 from WM_CREATE vetoes the window. Three messages remain in the log: create,
    // destroy and the final non-client destroy, with no size, move or show between them.
    recorder.handlers[WM_CREATE] = [](HWND, WPARAM, LPARAM) -> LRESULT { return -1; };
    EXPECT_EQ(make_window(u"Recorded", WS_POPUP | WS_VISIBLE, RECT{0, 0, 10, 10}), nullptr);
    ASSERT_EQ(recorder.log.size(), 3u);
    EXPECT_EQ(recorder.log[1].message, static_cast<UINT>(WM_DESTROY));
    EXPECT_EQ(recorder.log[2].message, static_cast<UINT>(WM_NCDESTROY));
    // The caller got null, so the handle of the dead window is taken from the log.
    EXPECT_FALSE(IsWindow(recorder.log[0].window));
}

TEST_F(UserWindows, UnknownClassAndChildWithoutParentFail)
{
    EXPECT_EQ(make_window(u"NoSuchClass", WS_POPUP, RECT{0, 0, 1, 1}), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));
    EXPECT_EQ(make_window(u"Recorded", WS_CHILD, RECT{0, 0, 1, 1}), nullptr);
    // Class names differing only in case collide, so this second registration returns 0.
    WNDCLASSW again{};
    again.lpfnWndProc = recording_procedure;
    again.lpszClassName = u"RECORDED";
    EXPECT_EQ(RegisterClassW(&again), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
}

TEST_F(UserWindows, MoveSendsPositionChangedThenSizeAndMoveOnlyForWhatChanged)
{
    HWND window = make_window(u"Recorded", WS_POPUP, RECT{0, 30, 50, 80});
    recorder.log.clear();
    // MoveWindow takes a width and height, not a right and bottom edge. The window was 50 by 50 at
    // (0, 30), so both its left edge and its width change here.
    MoveWindow(window, 5, 30, 60, 50, TRUE);
    EXPECT_EQ(recorder.messages_of(window), (std::vector<UINT>{WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE}));
    EXPECT_EQ(recorder.log[1].lParam, MAKELPARAM(60, 50));
    recorder.log.clear();
    // Only the left edge changes, from 5 to 7, so WM_SIZE must be missing.
    MoveWindow(window, 7, 30, 60, 50, TRUE);
    EXPECT_EQ(recorder.messages_of(window), (std::vector<UINT>{WM_WINDOWPOSCHANGED, WM_MOVE}));
    recorder.log.clear();
    // The flags make the zeros count for nothing. WM_WINDOWPOSCHANGED still comes, alone, and the
    // rectangle below keeps its left edge 7 and right edge 7 + 60 = 67.
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(recorder.messages_of(window), (std::vector<UINT>{WM_WINDOWPOSCHANGED}));
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 7);
    EXPECT_EQ(rect.right, 67);
}

TEST_F(UserWindows, DestroyGoesToOwnedWindowsThenChildrenThenTheWindow)
{
    HWND frame = make_window(u"Recorded", WS_POPUP | WS_VISIBLE, RECT{0, 26, 240, 294});
    HWND child = make_window(u"Recorded", WS_CHILD | WS_VISIBLE, RECT{0, 0, 20, 20}, frame);
    HWND grandchild = make_window(u"Recorded", WS_CHILD | WS_VISIBLE, RECT{0, 0, 5, 5}, child);
    HWND owned = make_window(u"Recorded", WS_POPUP | WS_VISIBLE, RECT{20, 40, 60, 80}, frame);
    // For a popup GetParent gives the owner, for a child the real parent.
    EXPECT_EQ(GetParent(owned), frame);
    EXPECT_EQ(GetParent(grandchild), child);
    recorder.log.clear();
    ASSERT_TRUE(DestroyWindow(frame));
    // Other messages, such as those for activation, may lie between the destroys, so only
    // WM_DESTROY is picked out before the order is compared. The grandchild comes before the
    // child: each level is emptied before its parent gets the message.
    std::vector<std::pair<HWND, UINT>> destroys;
    for (const Received& r : recorder.log) {
        if (r.message == WM_DESTROY)
            destroys.emplace_back(r.window, r.message);
    }
    ASSERT_EQ(destroys.size(), 4u);
    EXPECT_EQ(destroys[0].first, owned);
    EXPECT_EQ(destroys[1].first, grandchild);
    EXPECT_EQ(destroys[2].first, child);
    EXPECT_EQ(destroys[3].first, frame);
    for (HWND w : {frame, child, grandchild, owned})
        EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(GetForegroundWindow(), nullptr);
}

TEST_F(UserWindows, SubclassingThroughTheWindowProcedureLong)
{
    // Static because a lambda that captures nothing is needed to become a WNDPROC, and such a
    // lambda can still reach static locals.
    static WNDPROC previous = nullptr;
    static int seen = 0;
    HWND window = make_window(u"Recorded", WS_POPUP, RECT{0, 0, 10, 10});
    auto hook = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_USER + 7) {
            ++seen;
            return 42;
        }
        return CallWindowProcW(previous, w, m, wp, lp);
    };
    // The unary plus turns the lambda into a function pointer, which the cast needs. The call
    // returns the procedure it replaced, and hook must have that before it passes a message on.
    previous = reinterpret_cast<WNDPROC>(SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(+hook)));
    EXPECT_EQ(previous, &recording_procedure);
    EXPECT_EQ(SendMessageW(window, WM_USER + 7, 0, 0), 42);
    SendMessageW(window, WM_USER + 8, 0, 0);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(recorder.count(window, WM_USER + 8), 1);
    // The hook answered this message itself, so the recording procedure never saw it, while
    // WM_USER + 8 went through to it.
    EXPECT_EQ(recorder.count(window, WM_USER + 7), 0);

    const LONG style = static_cast<LONG>(GetWindowLongW(window, GWL_STYLE));
    EXPECT_TRUE(style & WS_POPUP);
    // One more bit is set to show that a changed style is stored and read back whole.
    SetWindowLongW(window, GWL_STYLE, style | 0x10000);
    EXPECT_EQ(static_cast<LONG>(GetWindowLongW(window, GWL_STYLE)), style | 0x10000);
}

TEST_F(UserWindows, TextsClassNamesEnumerationAndFind)
{
    HWND first = make_window(u"Recorded", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, u"First");
    HWND second = make_window(u"Recorded", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, u"Second");
    // Room for seven characters and the terminator: "Recorded" loses its last letter, while
    // "Renamed" fits exactly.
    WCHAR buffer[8];
    EXPECT_EQ(GetClassNameW(first, buffer, 8), 7);
    EXPECT_EQ(std::u16string(buffer), u"Recorde"); // cut to the buffer
    EXPECT_EQ(GetWindowTextLengthW(second), 6);
    SetWindowTextW(second, u"Renamed");
    EXPECT_EQ(GetWindowTextW(second, buffer, 8), 7);
    EXPECT_EQ(std::u16string(buffer), u"Renamed");
    EXPECT_EQ(FindWindowW(u"RECORDED", u"First"), first);
    // A null class name matches by title alone.
    EXPECT_EQ(FindWindowW(nullptr, u"Renamed"), second);
    EXPECT_EQ(FindWindowW(u"Recorded", u"Nobody"), nullptr);

    std::vector<HWND> seen;
    // The callback cannot capture, so the address of the list travels in the LPARAM. Returning
    // TRUE keeps the enumeration going.
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(p)->push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&seen));
    EXPECT_EQ(seen, (std::vector<HWND>{second, first})); // topmost first

    // The child lies at (10, 20) in a parent at the screen's origin, so (3, 4) becomes (13, 24).
    POINT point{3, 4};
    HWND child = make_window(u"Recorded", WS_CHILD, RECT{10, 20, 30, 40}, first);
    ClientToScreen(child, &point);
    EXPECT_EQ(point.x, 13);
    EXPECT_EQ(point.y, 24);
    // SetParent returns the former parent; a null new parent makes the window top-level.
    EXPECT_EQ(SetParent(child, nullptr), first);
    EXPECT_EQ(GetParent(child), nullptr);
    RECT rect;
    GetWindowRect(child, &rect);
    EXPECT_EQ(rect.left, 10); // the coordinates stay, now on the screen
}

} // namespace
