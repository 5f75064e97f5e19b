/*
 * Opens the info popup and the message popup in real windows and checks their placement, size and
 * closing by tap. The fixture builds a view, the drawing tools and a hidden popup on top of each
 * other, and lends the tools' sky DC to a CDC that ShowInfo measures text with. Tests show a
 * sample star, then compare window rectangles or send taps; the modal message popup is driven by a
 * script queued before it opens.
 */
#include "app/draw_tools.h"
#include "app/info_popup.h"
#include "app/tests/view_controls_test_support.h"

#include "platform/testing/ui_driver.h"

#include <gtest/gtest.h>

namespace {

using view_controls_test::CTestView;
using view_controls_test::OnScreen;

class InfoPopupTest : public dialog_test::DialogTest {
protected:
    InfoPopupTest()
    {
        // Checked with EXPECT because ASSERT returns from the function, which a constructor does
        // not allow. The order matters: the tools need the view's window, and the popup and
        // measuring DC need the tools.
        EXPECT_TRUE(tools.Create(view.m_hWnd));
        EXPECT_TRUE(popup.Create(&view, 200, 100, &tools));
        measure.Attach(tools.skyDC);
    }
    // Gives the borrowed DC back; otherwise the CDC destructor would delete a handle that belongs
    // to tools.
    ~InfoPopupTest() override { measure.Detach(); }

    static CObjectInfo Betelgeuse()
    {
        CObjectInfo info;
        info.type = CObjectInfo::kStar;
        info.title = u"Betelgeuse\n";
        info.designationLine = u"\x03b1 (Alp) Orion\n";
        info.numbersLine = u"HR 2061, V 0.50, B-V 1.85\n";
        info.raText = u"Ra  5h 55m ";
        info.decText = u"Dec  7g 24m \n";
        info.azText = u"Az 120g  3m ";
        info.elText = u"El 30g  1m";
        return info;
    }
    RECT WindowRect() const
    {
        RECT r;
        GetWindowRect(popup.m_hWnd, &r);
        return r;
    }

    view_controls_test::ProgramResources resources_;
    CTestView view;
    CDrawTools tools;
    CInfoPopup popup;
    CDC measure;
};

TEST_F(InfoPopupTest, OpensHiddenThenShowsBelowOrAboveTheTappedPoint)
{
    EXPECT_EQ(popup.IsClosed(), 1);
    EXPECT_FALSE(IsWindowVisible(popup.m_hWnd));
    popup.ShowInfo(Betelgeuse(), 50, 100, &measure);
    EXPECT_EQ(popup.IsClosed(), 0);
    EXPECT_TRUE(IsWindowVisible(popup.m_hWnd));
    // With 26 taken off the screen position, a tap at y 100 puts the popup at 150, 50 below it.
    // One pixel lower, at 101, it moves to 10, above the tap.
    EXPECT_EQ(WindowRect().top - 26, 150);
    const int withTitle = WindowRect().bottom - WindowRect().top;
    popup.ShowInfo(Betelgeuse(), 50, 101, &measure);
    EXPECT_EQ(WindowRect().top - 26, 10);

    CObjectInfo untitled = Betelgeuse();
    untitled.title.Empty();
    popup.ShowInfo(untitled, 50, 101, &measure);
    // An empty title must free its line, not leave a blank one.
    EXPECT_LT(WindowRect().bottom - WindowRect().top, withTitle - 4);
    platform::testing::pump_messages();

    CObjectInfo longName = Betelgeuse();
    longName.title = u"A name far too long for any box on this small screen of two hundred and forty\n";
    popup.ShowInfo(longName, 50, 10, &measure);
    platform::testing::pump_messages();
    // A title wider than the screen may not push the window past its sides or bottom.
    EXPECT_GE(WindowRect().left, 0);
    EXPECT_LE(WindowRect().right, 240);
    EXPECT_LE(WindowRect().bottom, 26 + 268);
}

TEST_F(InfoPopupTest, TheCloseBoxTakesTapsWithinTwoPixelsOfIt)
{
    popup.ShowInfo(Betelgeuse(), 50, 100, &measure);
    platform::testing::pump_messages();
    RECT client;
    popup.GetClientRect(&client);
    const RECT box = popup.GetCloseBoxRect();
    // This rectangle already includes the two-pixel margin: it starts 17 from the right edge, the
    // drawn box 15. The taps at 18 and 16 therefore fall one pixel either side of its left border.
    EXPECT_EQ(box.left, client.right - 17);
    EXPECT_EQ(box.top, 2);
    // 3 pixels left of the drawn box: nothing; 1 pixel: closed.
    platform::testing::tap(OnScreen(popup, POINT{client.right - 18, 8}));
    EXPECT_TRUE(IsWindowVisible(popup.m_hWnd));
    EXPECT_EQ(popup.IsClosed(), 0);
    platform::testing::tap(OnScreen(popup, POINT{client.right - 16, 8}));
    EXPECT_FALSE(IsWindowVisible(popup.m_hWnd));
    EXPECT_EQ(popup.IsClosed(), 1);
}

TEST_F(InfoPopupTest, TheMessagePopupClosesWithOkOnAnyTapInsideIt)
{
    dialog_test::DialogScript script;
    // Queued first because ShowMessagePopup blocks until the dialog ends; the callback runs while
    // it is open.
    script.expect(151, [](dialog_test::DialogDriver& d) {
        RECT r;
        GetWindowRect(d.dialog().m_hWnd, &r);
        EXPECT_EQ(r.left, 20);
        EXPECT_EQ(r.top, 100);
        EXPECT_EQ(r.right - r.left, 200);
        EXPECT_EQ(r.bottom - r.top, 100);
        // The point (150, 80) is inside the 200 by 100 window but on no particular control.
        d.dialog().SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(150, 80));
    });
    EXPECT_EQ(ShowMessagePopup(u"Receiver found"), IDOK);
    // Nothing pending proves the dialog really opened and the checks inside the callback ran.
    EXPECT_EQ(script.pending(), 0u);
}

} // namespace
