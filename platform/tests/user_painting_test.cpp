// Painting onto the screen: WM_PAINT when the queue is idle, erasing,
// clipping by children and by windows above, read back from the screen;
// and the stylus: capture, WM_CAPTURECHANGED, double taps, hovering.
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/testing/ui_driver.h"
#include "platform/tests/user_test_support.h"
#include "platform/user/input.h"
#include "platform/user/input_delivery.h"
#include "platform/user/painting.h"

using namespace user_test;
using platform::testing::screen_pixel;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class UserPainting : public ::testing::Test {
protected:
    void SetUp() override
    {
        current_recorder() = &recorder;
        register_recording_class(u"Recorded");
        // Each window paints itself in the colour kept in its user data.
        recorder.handlers[WM_PAINT] = [this](HWND w, WPARAM, LPARAM) -> LRESULT {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(w, &paint);
            paints.push_back(w);
            HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongW(w, GWL_USERDATA)));
            RECT everything{-1000, -1000, 1000, 1000}; // clipped to what the window may draw
            FillRect(dc, &everything, brush);
            DeleteObject(brush);
            EndPaint(w, &paint);
            return 0;
        };
    }
    void TearDown() override { current_recorder() = nullptr; }

    HWND coloured(DWORD style, RECT rect, COLORREF colour, HWND parent = nullptr)
    {
        HWND w = make_window(u"Recorded", style, rect, parent);
        SetWindowLongW(w, GWL_USERDATA, colour);
        InvalidateRect(w, nullptr, TRUE);
        return w;
    }

    platform::testing::UiSession session;
    Recorder recorder;
    std::vector<HWND> paints;
};

TEST_F(UserPainting, OverlappingWindowsAndChildrenClipEachOther)
{
    HWND bottom = coloured(WS_POPUP | WS_VISIBLE, RECT{0, 26, 240, 294}, kRed);
    HWND child = coloured(WS_CHILD | WS_VISIBLE, RECT{10, 10, 50, 50}, kGreen, bottom);
    HWND top = coloured(WS_POPUP | WS_VISIBLE | WS_BORDER, RECT{100, 100, 200, 200}, kBlue);
    EXPECT_TRUE(paints.empty()); // painting waits for an idle queue
    EXPECT_EQ(screen_pixel(5, 30), kRed);
    EXPECT_EQ(screen_pixel(20, 40), kGreen);         // the child over its parent
    EXPECT_EQ(screen_pixel(150, 150), kBlue);        // the window above
    EXPECT_EQ(screen_pixel(100, 150), RGB(0, 0, 0)); // its border
    EXPECT_EQ(screen_pixel(99, 150), kRed);
    EXPECT_EQ(screen_pixel(5, 10) == kRed, false); // the title bar is the shell's

    // Repainting the bottom window leaves what lies above it alone.
    paints.clear();
    SetWindowLongW(bottom, GWL_USERDATA, kGreen);
    InvalidateRect(bottom, nullptr, FALSE);
    SetWindowLongW(child, GWL_USERDATA, kBlue);
    EXPECT_EQ(screen_pixel(5, 30), kGreen);
    EXPECT_EQ(screen_pixel(20, 40), kGreen); // the child was not repainted
    EXPECT_EQ(screen_pixel(150, 150), kBlue);
    EXPECT_EQ(paints, (std::vector<HWND>{bottom}));

    // Hiding the top window gives its place back to the one below.
    ShowWindow(top, SW_HIDE);
    EXPECT_EQ(screen_pixel(150, 150), kGreen);
    // Moving the child repaints it at its new place, and the parent where it was.
    MoveWindow(child, 60, 60, 40, 40, TRUE);
    EXPECT_EQ(screen_pixel(20, 40), kGreen);
    EXPECT_EQ(screen_pixel(80, 100), kBlue);
}

TEST_F(UserPainting, EraseUsesTheClassBrushAndUpdateWindowPaintsAtOnce)
{
    UnregisterClassW(u"Recorded", nullptr);
    register_recording_class(u"Recorded", CreateSolidBrush(kGreen));
    recorder.handlers.erase(WM_PAINT);
    HWND w = make_window(u"Recorded", WS_POPUP | WS_VISIBLE, RECT{0, 26, 50, 50});
    UpdateWindow(w);
    EXPECT_EQ(recorder.count(w, WM_ERASEBKGND), 1);
    EXPECT_EQ(screen_pixel(10, 30), kGreen);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));
}

TEST_F(UserPainting, GetDcDrawsOnlyWhereTheWindowShows)
{
    HWND lower = coloured(WS_POPUP | WS_VISIBLE, RECT{0, 26, 100, 100}, kRed);
    coloured(WS_POPUP | WS_VISIBLE, RECT{50, 26, 150, 100}, kBlue);
    platform::testing::pump_messages();
    HDC dc = GetDC(lower);
    HBRUSH green = CreateSolidBrush(kGreen);
    RECT all{0, 0, 100, 74};
    FillRect(dc, &all, green);
    DeleteObject(green);
    ReleaseDC(lower, dc);
    EXPECT_EQ(screen_pixel(10, 30), kGreen);
    EXPECT_EQ(screen_pixel(60, 30), kBlue);
}

TEST_F(UserPainting, WindowDcLeavesShownChildrenAlone)
{
    HWND parent = coloured(WS_POPUP | WS_VISIBLE, RECT{0, 26, 240, 294}, kRed);
    HWND child = coloured(WS_CHILD | WS_VISIBLE, RECT{10, 10, 50, 50}, kBlue, parent);
    platform::testing::pump_messages();
    for (HDC dc : {GetWindowDC(parent), GetDC(parent)}) {
        HBRUSH green = CreateSolidBrush(kGreen);
        RECT all{0, 0, 240, 268};
        FillRect(dc, &all, green);
        DeleteObject(green);
        ReleaseDC(parent, dc);
        EXPECT_EQ(screen_pixel(5, 30), kGreen);
        EXPECT_EQ(screen_pixel(20, 46), kBlue); // the child keeps its own drawing
    }
    ShowWindow(child, SW_HIDE);
    platform::testing::pump_messages(); // the parent repaints where the child was
    HDC dc = GetWindowDC(parent);
    HBRUSH green = CreateSolidBrush(kGreen);
    RECT all{0, 0, 240, 268};
    FillRect(dc, &all, green);
    DeleteObject(green);
    ReleaseDC(parent, dc);
    EXPECT_EQ(screen_pixel(20, 46), kGreen); // a hidden child clips nothing
}

TEST_F(UserPainting, CaptureTakesTheStylusAndItsLossIsSentAtOnce)
{
    HWND left = make_window(u"Recorded", WS_POPUP | WS_VISIBLE, RECT{0, 26, 100, 294});
    HWND right = make_window(u"Recorded", WS_POPUP | WS_VISIBLE, RECT{100, 26, 240, 294});
    SetCapture(left);
    recorder.log.clear();
    platform::testing::drag(POINT{50, 100}, POINT{150, 90}, 2);
    EXPECT_EQ(recorder.count(right, WM_MOUSEMOVE), 0);
    std::vector<Received> moves;
    for (const Received& r : recorder.log) {
        if (r.window == left && r.message == WM_MOUSEMOVE)
            moves.push_back(r);
    }
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(GET_X_LPARAM(moves[1].lParam), 150);
    EXPECT_EQ(GET_Y_LPARAM(moves[1].lParam), 64);
    recorder.log.clear();
    SetCapture(right);
    ASSERT_EQ(recorder.log.size(), 1u); // sent, not posted
    EXPECT_EQ(recorder.log[0].window, left);
    EXPECT_EQ(recorder.log[0].message, static_cast<UINT>(WM_CAPTURECHANGED));
    EXPECT_EQ(recorder.log[0].lParam, reinterpret_cast<LPARAM>(right));
    ReleaseCapture();
    EXPECT_EQ(recorder.count(right, WM_CAPTURECHANGED), 1);
    EXPECT_EQ(GetCapture(), nullptr);

    // Without capture a tap lands on the window under it, which it
    // activates; a second tap soon after on a CS_DBLCLKS class is a double tap.
    recorder.log.clear();
    platform::testing::double_tap(POINT{20, 40});
    std::vector<UINT> stylus;
    for (UINT m : recorder.messages_of(left)) {
        if (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST)
            stylus.push_back(m);
    }
    EXPECT_EQ(stylus, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
    EXPECT_EQ(GetForegroundWindow(), left);     // the tap activated it
    platform::user::stylus_move(POINT{30, 40}); // hovering gives nothing
    platform::testing::pump_messages();
    EXPECT_EQ(recorder.count(left, WM_MOUSEMOVE), 0);
}

TEST_F(UserPainting, CaptureGivesSignedCoordinatesOutsideTheWindow)
{
    HWND w = make_window(u"Recorded", WS_POPUP | WS_VISIBLE, RECT{100, 100, 200, 200});
    SetCapture(w);
    recorder.log.clear();
    platform::testing::tap(POINT{10, 20});
    ASSERT_EQ(recorder.count(w, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(GET_X_LPARAM(recorder.log[0].lParam), -90);
    EXPECT_EQ(GET_Y_LPARAM(recorder.log[0].lParam), -80);
}

} // namespace
