// Message boxes drawn on the screen, answered with the stylus or keys; and
// the scripted answers tests rely on.
#include <gtest/gtest.h>

#include "platform/gdi/gdi_types.h"
#include "platform/testing/ui_driver.h"
#include "platform/tests/user_test_support.h"
#include "platform/user/input.h"
#include "platform/user/input_delivery.h"
#include "platform/user/message_box_window.h"
#include "platform/user/timers.h"

using namespace user_test;

namespace {

// The session is declared first, so it is built before the recorder and destroyed after it.
// Messages that arrive once TearDown has cleared the recorder pointer fall through to
// DefWindowProcW.
class UserMessageBoxWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before any window is made, because recording_procedure already runs during creation.
        current_recorder() = &recorder;
        register_recording_class(u"Recorded");
        owner = make_window(u"Recorded", WS_POPUP | WS_VISIBLE, RECT{0, 26, 240, 294}, nullptr, u"Owner");
        platform::testing::pump_messages();
        // From here MessageBoxW draws a real box. The presenter it replaces is kept, both for
        // TearDown and for the scripted test.
        previous = platform::user::setMessageBoxPresenter(&platform::user::screen_message_box_presenter());
    }
    void TearDown() override
    {
        platform::user::setMessageBoxPresenter(previous);
        current_recorder() = nullptr;
    }

    // Shows a box from inside a timer, so that the test can look at the
    // screen and answer while the box's own loop runs.
    int show_and_answer(UINT type, const std::function<void()>& answer)
    {
        // The timer callback is a plain function pointer and cannot capture, so a static pointer
        // carries the answer to it. The function it points to belongs to the caller and lives
        // until MessageBoxW has returned.
        static std::function<void()>* pending = nullptr;
        pending = const_cast<std::function<void()>*>(&answer);
        SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
            // Killed before the answer runs, so a loop inside the answer cannot fire the timer
            // again.
            KillTimer(nullptr, id);
            (*pending)();
        });
        // Blocks until the box is closed; its loop is what fires the timer. An answer that leaves
        // the box open would hang the test.
        return MessageBoxW(owner, u"The catalogue file is missing.", u"Pelmora", type);
    }

    platform::testing::UiSession session;
    Recorder recorder;
    HWND owner = nullptr;
    platform::user::MessageBoxPresenter* previous = nullptr;
};

TEST_F(UserMessageBoxWindow, TappingAButtonAnswersAndTheOwnerWaitsDisabled)
{
    bool ownerDisabled = false;
    COLORREF caption = 0;
    const int answer = show_and_answer(MB_YESNO | MB_ICONWARNING, [&] {
        // Read while the box is up, since the owner is enabled again by the time MessageBoxW
        // returns.
        ownerDisabled = !IsWindowEnabled(owner);
        caption = platform::testing::screen_pixel(120, 130);
        // The box is centred in the work area: its buttons sit on its last row.
        HWND box = GetForegroundWindow();
        RECT rect;
        GetWindowRect(box, &rect);
        // Across: 1 for the border, then 146 to land inside the second button, No. Up from the
        // bottom: 1 for the border, 8 for the margin and 11 for half of the 22-pixel button.
        platform::user::stylus_down(POINT{rect.left + 1 + 116 + 30, rect.bottom - 1 - 8 - 11});
        platform::user::stylus_up(POINT{rect.left + 1 + 116 + 30, rect.bottom - 1 - 8 - 11});
    });
    EXPECT_EQ(answer, IDNO);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetForegroundWindow(), owner);
    EXPECT_NE(caption, CLR_INVALID);
}

TEST_F(UserMessageBoxWindow, ALongTextIsWrappedAtWordsAndTheBoxGrowsToHoldIt)
{
    // The rows of the box's text area that hold ink, as bands of lines,
    // and the rightmost inked column.
    std::vector<std::pair<int, int>> bands;
    int rightmost = 0;
    RECT rect{};
    // Static so that the captureless timer callback can reach it. It refers to locals of this test
    // and must not be called after the test returns.
    static std::function<void()> look;
    look = [&] {
        GetWindowRect(GetForegroundWindow(), &rect);
        // The scan skips the border and the 22-pixel caption, and stops above the button row, so
        // ink from either is not taken for text.
        const int textTop = rect.top + 1 + 22;
        const int textBottom = rect.bottom - 1 - 8 - 22;
        bool inBand = false;
        for (int y = textTop; y < textBottom; ++y) {
            bool ink = false;
            for (int x = rect.left + 1; x < rect.right - 1; ++x) {
                // Only pure black counts as ink.
                if (platform::testing::screen_pixel(x, y) == RGB(0, 0, 0)) {
                    ink = true;
                    rightmost = std::max(rightmost, x);
                }
            }
            // A band opens at the first inked row after a blank one, grows with each inked row and
            // closes at the next blank. Ink on rows 60 to 68 and 73 to 81 gives two bands, so text
            // lines need a blank row between them.
            if (ink && !inBand)
                bands.emplace_back(y, y);
            if (ink)
                bands.back().second = y;
            inBand = ink;
        }
        // Closes the box; rect keeps its last position for the checks below.
        platform::user::key_down(VK_RETURN);
        platform::user::key_up(VK_RETURN);
    };
    SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        look();
    });
    EXPECT_EQ(MessageBoxW(owner, u"Can't find GPS. Possibly this GPS receiver is not supported", u"Pelmora", MB_OK),
              IDOK);
    ASSERT_EQ(bands.size(), 2u); // two lines of text
    EXPECT_LE(rightmost, rect.right - 1 - 8);
    // Border 2, caption 22, four gaps of 8, two lines of 13 and a button of 22 make at least 104.
    EXPECT_GE(rect.bottom - rect.top, 2 + 22 + 4 * 8 + 2 * 13 + 22); // room for both lines
}

TEST_F(UserMessageBoxWindow, EnterGivesTheDefaultAndEscapeCancels)
{
    // The second button of a Yes/No box is No, so Enter must follow MB_DEFBUTTON2 and not the
    // first button.
    EXPECT_EQ(show_and_answer(MB_YESNO | MB_DEFBUTTON2,
                              [] {
                                  platform::user::key_down(VK_RETURN);
                                  platform::user::key_up(VK_RETURN);
                              }),
              IDNO);
    EXPECT_EQ(show_and_answer(MB_OKCANCEL,
                              [] {
                                  platform::user::key_down(VK_ESCAPE);
                                  platform::user::key_up(VK_ESCAPE);
                              }),
              IDCANCEL);
    // With no Cancel button to choose, Escape answers a lone OK.
    EXPECT_EQ(show_and_answer(MB_OK,
                              [] {
                                  platform::user::key_down(VK_ESCAPE);
                                  platform::user::key_up(VK_ESCAPE);
                              }),
              IDOK);
}

TEST_F(UserMessageBoxWindow, TheBoxShowsOnTheScreenOverItsOwner)
{
    COLORREF centre = 0;
    COLORREF outside = 0;
    show_and_answer(MB_OK, [&] {
        outside = platform::testing::screen_pixel(5, 150);
        centre = platform::testing::screen_pixel(120, 160);
        platform::user::key_down(VK_RETURN);
        platform::user::key_up(VK_RETURN);
    });
    EXPECT_EQ(centre, RGB(255, 255, 255)); // the box's face
    EXPECT_EQ(outside, RGB(0, 0, 0));      // the owner paints nothing: its area stays as it was
    // The box's window is gone once it has been answered.
    EXPECT_FALSE(FindWindowW(u"PlatformMessageBox", nullptr));
}

TEST_F(UserMessageBoxWindow, ScriptedBoxesAreAnsweredWithoutTheScreen)
{
    platform::user::setMessageBoxPresenter(previous); // the session's script
    session.message_boxes().expect({u"Save changes?", u"Pelmora", MB_YESNO, IDYES});
    EXPECT_EQ(MessageBoxW(owner, u"Save changes?", u"Pelmora", MB_YESNO), IDYES);
    // Zero pending shows that the box used up the scripted entry.
    EXPECT_EQ(session.message_boxes().pending(), 0u);
}

} // namespace
