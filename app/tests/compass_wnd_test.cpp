// The compass: its turns (the shorter way, their length in counts, no
// turn for no change, the tick counter's wrap), its face in pixels (the
// view behind it, centre, dial, signal bars by GPS state, the marker) and
// the stylus on the dial and on the centre.
#include "app/compass_wnd.h"

#include "app/tests/view_controls_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace view_controls_test;
using compass_angle::kHalfPi;
using compass_angle::kPi;
using compass_angle::kTwoPi;
using platform::testing::read_pixels;

constexpr double kRadiansPerDegree = 0.01745329251994278;

double AzimuthAngle(double azimuthDegrees) { return compass_angle::FromAzimuth(azimuthDegrees * kRadiansPerDegree); }

// The same direction, whichever turn of the circle the angles name.
::testing::AssertionResult SameDirection(double a, double b)
{
    if (std::fabs(std::remainder(a - b, kTwoPi)) < 1e-9)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " and " << b << " point different ways";
}

// ---------------------------------------------------------------------------
// Turns

struct TurnCase {
    const char* what;
    double fromAzimuth; // degrees
    double toAzimuth;
    DWORD duration; // counts
    int direction;
    double endAngle; // degrees, counter-clockwise from east
};

TEST(CompassTurnTest, TakesTheShorterWayInCountsByTheAngleTurned)
{
    const TurnCase cases[] = {
        // (int)((20 / 360 + 0.1) x 33) = 5, clockwise through north.
        {"350 to 10", 350, 10, 5, 0, 80},
        {"10 to 350", 10, 350, 5, 1, 100},
        // Through east, where the angle wraps: the end lies below 0.
        {"80 to 100", 80, 100, 5, 0, -10},
        {"100 to 80", 100, 80, 5, 1, 370},
        {"a half turn less a little", 0, 179, 19, 0, -89},
        {"a half turn and a little", 0, 181, 19, 1, 269},
        {"the smallest turn", 0, 0.1, 3, 0, 89.9},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.what);
        CCompassTurn turn;
        turn.SetAngle(AzimuthAngle(c.fromAzimuth));
        turn.StartTurn(AzimuthAngle(c.toAzimuth), 1000);
        EXPECT_TRUE(turn.IsTurning());
        EXPECT_EQ(turn.GetDuration(), c.duration);
        EXPECT_EQ(turn.GetDirection(), c.direction);
        EXPECT_NEAR(turn.GetEnd(), c.endAngle * kRadiansPerDegree, 1e-9);
        EXPECT_GE(turn.GetTarget(), 0.0);
        EXPECT_LT(turn.GetTarget(), kTwoPi);
        EXPECT_TRUE(SameDirection(turn.GetTarget(), turn.GetEnd()));
    }
}

TEST(CompassTurnTest, NoChangeDoesNotAnimateWhicheverWayTheAngleIsWritten)
{
    const double a = 0.5;
    const double nearby[] = {a, a + 0.0009, a - 0.0009, a + kTwoPi, a - kTwoPi, a + 3 * kTwoPi + 0.0005};
    for (double request : nearby) {
        SCOPED_TRACE(request);
        CCompassTurn turn;
        turn.SetAngle(a);
        turn.StartTurn(request, 10);
        EXPECT_FALSE(turn.IsTurning());
        EXPECT_NEAR(turn.GetCurrent(), a, 0.001);
        EXPECT_FALSE(turn.Step(20));
    }

    // Either side of the angles' wrap is no change either.
    CCompassTurn turn;
    turn.SetAngle(0.0004);
    turn.StartTurn(kTwoPi - 0.0004, 10);
    EXPECT_FALSE(turn.IsTurning());

    // A request where the marker stands mid-turn ends the turn there.
    turn.SetAngle(0.0);
    turn.StartTurn(1.0, 0);
    ASSERT_TRUE(turn.Step(3));
    const double midway = turn.GetCurrent();
    turn.StartTurn(midway + kTwoPi, 4);
    EXPECT_FALSE(turn.IsTurning());
    EXPECT_NEAR(turn.GetCurrent(), midway, 1e-12);
}

TEST(CompassTurnTest, StepsLinearlyAndSettlesOnTheTarget)
{
    CCompassTurn turn;
    turn.SetAngle(AzimuthAngle(80));
    turn.StartTurn(AzimuthAngle(100), 200);
    ASSERT_EQ(turn.GetDuration(), 5u);
    const double start = 10 * kRadiansPerDegree;
    const double end = -10 * kRadiansPerDegree;

    ASSERT_TRUE(turn.Step(202));
    EXPECT_NEAR(turn.GetCurrent(), (3 * start + 2 * end) / 5, 1e-12);
    ASSERT_TRUE(turn.Step(205));
    EXPECT_NEAR(turn.GetCurrent(), end, 1e-12);
    ASSERT_TRUE(turn.Step(206));
    EXPECT_FALSE(turn.IsTurning());
    EXPECT_NEAR(turn.GetCurrent(), 350 * kRadiansPerDegree, 1e-12);
    EXPECT_FALSE(turn.Step(207));
}

TEST(CompassTurnTest, TheTickCountersWrapNeverStepsBackward)
{
    struct WrapCase {
        DWORD startCount;
        DWORD now;
        bool settled;
    };
    const WrapCase cases[] = {
        {0xFFFFFFFEu, 1u, false},          // 3 counts on, across the wrap
        {0x7FFFFFFFu, 0x80000001u, false}, // 2 counts on, across the sign
        {0xFFFFFFFEu, 4u, true},           // 6 counts on: past the end
        {100u, 99u, true},                 // a count behind the start
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.now);
        CCompassTurn turn;
        turn.SetAngle(AzimuthAngle(350));
        turn.StartTurn(AzimuthAngle(10), c.startCount);
        ASSERT_EQ(turn.GetDuration(), 5u);
        const double start = turn.GetCurrent();
        const double end = turn.GetEnd();
        ASSERT_TRUE(turn.Step(c.now));
        EXPECT_LE(turn.GetCurrent(), start);
        EXPECT_GE(turn.GetCurrent(), end);
        EXPECT_EQ(turn.IsTurning(), !c.settled);
        if (!c.settled) {
            EXPECT_NEAR(turn.GetCurrent(), start + (end - start) * (c.now - c.startCount) / 5.0, 1e-12);
        }
    }
}

// ---------------------------------------------------------------------------
// The window

// Where the main frame puts the compass.
constexpr POINT kCompassAt{182, 210};

class CompassWndTest : public ViewControlsTest {
protected:
    CompassWndTest()
    {
        // The view behind the compass: its own colour, and a dot at its
        // top left, so that a copy from the wrong place shows.
        RECT behind{kCompassAt.x, kCompassAt.y, kCompassAt.x + 58, kCompassAt.y + 58};
        FillRect(view.overlay.dc(), &behind, behindBrush);
        SetPixel(view.overlay.dc(), kCompassAt.x, kCompassAt.y, kDot);
        EXPECT_TRUE(compass.Create(&view, &view, &gps, kCompassAt.x, kCompassAt.y));
        platform::testing::pump_messages();
    }
    ~CompassWndTest() override { DeleteObject(behindBrush); }

    // The face as it should look: the view behind, the centre button,
    // the dial, the bars and the marker with its top left at marker.
    ::testing::AssertionResult FaceShows(int bars, bool following, POINT marker)
    {
        TestCanvas expected(58, 58);
        BitBlt(expected.dc(), 0, 0, 58, 58, view.overlay.dc(), kCompassAt.x, kCompassAt.y, SRCCOPY);
        CMaskedBitmap centre;
        CMaskedBitmap dial;
        CMaskedBitmap pointer;
        centre.Load(following ? 1105 : 1106, expected.dc(), RGB(8, 8, 8));
        dial.Load(1103, expected.dc(), RGB(8, 8, 8));
        pointer.Load(1104, expected.dc(), RGB(8, 8, 8));
        centre.DrawTransparent(expected.dc(), 15, 15);
        dial.DrawTransparent(expected.dc(), 9, 9);
        const COLORREF barColour = following ? RGB(36, 0, 255) : RGB(100, 100, 100);
        for (int i = 0; i < bars; ++i) {
            for (int y = 32 - 3 * i; y < 35; ++y) {
                SetPixel(expected.dc(), 23 + 3 * i, y, barColour);
                SetPixel(expected.dc(), 24 + 3 * i, y, barColour);
            }
        }
        pointer.DrawTransparent(expected.dc(), marker.x, marker.y);

        const auto want = read_pixels(expected.dc(), 0, 0, 58, 58);
        const auto have = read_pixels(compass.GetFace(), 0, 0, 58, 58);
        for (int y = 0; y < 58; ++y) {
            for (int x = 0; x < 58; ++x) {
                if (want[y][x] != have[y][x])
                    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                                         << have[y][x] << ", not " << want[y][x];
            }
        }
        return ::testing::AssertionSuccess();
    }

    void Redraw()
    {
        compass.MarkForDrawing();
        compass.Draw();
    }

    POINT Screen(int x, int y) const { return OnScreen(compass, POINT{x, y}); }

    static constexpr COLORREF kBehind = RGB(20, 60, 20);
    static constexpr COLORREF kDot = RGB(250, 10, 200);
    HBRUSH behindBrush = CreateSolidBrush(kBehind);
    CCompassWnd compass;
};

TEST_F(CompassWndTest, DrawsOverTheViewBehindItWithTheMarkerNorth)
{
    // North at the top, 22 pixels out: the marker's middle at (29, 7).
    EXPECT_TRUE(FaceShows(0, false, POINT{22, 0}));
    EXPECT_EQ(platform::testing::screen_pixel(kViewOrigin.x + kCompassAt.x, kViewOrigin.y + kCompassAt.y), kDot);
    EXPECT_EQ(platform::testing::screen_pixel(kViewOrigin.x + kCompassAt.x + 57, kViewOrigin.y + kCompassAt.y + 57),
              kBehind);

    compass.SetAzimuth(kHalfPi);
    Redraw();
    EXPECT_TRUE(FaceShows(0, false, POINT{44, 22})); // east: right
    compass.SetAzimuth(kPi);
    view.following = 1;
    Redraw();
    EXPECT_TRUE(FaceShows(0, true, POINT{22, 42})); // south, 20 out while following
}

TEST_F(CompassWndTest, SignalBarsFollowTheGpsState)
{
    struct BarsCase {
        const char* what;
        DWORD flags;
        std::vector<int> snrs;
        int bars;
    };
    const DWORD data = IGpsPositionSource::kData | IGpsPositionSource::kPortOpen;
    const BarsCase cases[] = {
        {"no receiver", 0, {}, 0},
        {"data without a fix", data, {}, 1},
        {"2D fix", data | IGpsPositionSource::kFix2D, {40, 41, 42}, 2},
        {"3D fix, six heard of eight", data | IGpsPositionSource::kFix3D, {40, 41, 42, 43, 44, 45, 0, 0}, 3},
        {"3D fix, seven heard", data | IGpsPositionSource::kFix3D, {40, 41, 42, 43, 44, 45, 46}, 4},
    };
    for (const BarsCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetGps(c.flags, c.snrs);
        Redraw();
        EXPECT_EQ(compass.GetSignalBars(), c.bars);
        EXPECT_TRUE(FaceShows(c.bars, false, POINT{22, 0}));
    }
    view.following = 1;
    Redraw();
    EXPECT_TRUE(FaceShows(4, true, POINT{22, 2}));
}

TEST_F(CompassWndTest, TurnsToTheViewOnTheGatesCounts)
{
    view.gate.count = 500;
    compass.TurnTo(kHalfPi);
    ASSERT_TRUE(compass.GetTurn().IsTurning());
    const DWORD duration = compass.GetTurn().GetDuration();
    EXPECT_EQ(duration, 11u); // (int)((0.25 + 0.1) x 33)

    view.gate.count = 503;
    compass.Animate();
    EXPECT_NEAR(compass.GetTurn().GetCurrent(), kHalfPi * (1.0 - 3.0 / 11.0), 1e-12);
    view.gate.count = 500 + duration + 1;
    compass.Animate();
    EXPECT_FALSE(compass.GetTurn().IsTurning());
    EXPECT_TRUE(FaceShows(0, false, POINT{44, 22}));
}

TEST_F(CompassWndTest, DraggingTurnsOnlyTheMarkerAndTheViewTurnsOnRelease)
{
    view.following = 1;
    platform::user::stylus_down(Screen(49, 29)); // east on the dial
    platform::testing::pump_messages();
    EXPECT_TRUE(compass.GetTurn().IsTurning()); // a press animates
    EXPECT_EQ(view.following, 0);

    platform::user::stylus_move(Screen(29, 49)); // south
    platform::testing::pump_messages();
    EXPECT_FALSE(compass.GetTurn().IsTurning()); // a drag jumps
    EXPECT_NEAR(compass.GetTurn().GetCurrent(), 3 * kHalfPi, 1e-12);
    EXPECT_TRUE(view.compassSets.empty());
    EXPECT_TRUE(FaceShows(0, false, POINT{22, 44}));

    platform::user::stylus_move(Screen(9, 29)); // west
    platform::user::stylus_up(Screen(9, 29));
    platform::testing::pump_messages();
    ASSERT_EQ(view.compassSets.size(), 1u);
    EXPECT_NEAR(view.compassSets[0], 3 * kHalfPi, 1e-12);
    EXPECT_TRUE(FaceShows(0, false, POINT{0, 22}));
}

TEST_F(CompassWndTest, ATapOnTheDialSetsTheViewOnce)
{
    platform::testing::tap(Screen(29, 9)); // north
    ASSERT_EQ(view.compassSets.size(), 1u);
    EXPECT_NEAR(view.compassSets[0], 0.0, 1e-12);
    platform::testing::tap(Screen(51, 29)); // east
    ASSERT_EQ(view.compassSets.size(), 2u);
    EXPECT_NEAR(view.compassSets[1], kHalfPi, 1e-12);
}

TEST_F(CompassWndTest, TheCentreTogglesFollowingOnlyWhenReleasedOnIt)
{
    SetGps(IGpsPositionSource::kData | IGpsPositionSource::kFix3D, {40, 41, 42, 43});
    ASSERT_EQ(gps.GetCourse(), 0.0);
    compass.SetAzimuth(1.0);
    const double angle = compass.GetTurn().GetCurrent();

    // Pressed on the centre, released on the dial: nothing changes.
    platform::testing::drag(Screen(30, 31), Screen(29, 5));
    EXPECT_EQ(view.following, 0);
    EXPECT_TRUE(view.compassSets.empty());
    EXPECT_FALSE(compass.GetTurn().IsTurning());
    EXPECT_EQ(compass.GetTurn().GetCurrent(), angle);

    // A tap on it: following on, the marker jumps to the course (north).
    platform::testing::tap(Screen(33, 25));
    EXPECT_EQ(view.following, 1);
    EXPECT_NEAR(compass.GetTurn().GetCurrent(), kHalfPi, 1e-12);
    EXPECT_TRUE(view.compassSets.empty());
    EXPECT_TRUE(FaceShows(3, true, POINT{22, 2}));

    // And off again; without a fix the marker stays.
    SetGps(IGpsPositionSource::kData);
    platform::testing::tap(Screen(29, 29));
    EXPECT_EQ(view.following, 0);
    compass.SetAzimuth(1.0);
    platform::testing::tap(Screen(29, 29));
    EXPECT_EQ(view.following, 1);
    EXPECT_EQ(compass.GetTurn().GetCurrent(), angle);
}

TEST_F(CompassWndTest, PointerIsATriangleOutlinedInBlack)
{
    compass.GetFace().FillSolidRect(0, 0, 58, 58, RGB(255, 255, 255));
    // Base 10 wide at 5 from the centre, tip 20 further: pointing up.
    compass.DrawPointer(10, 20, 5, 0.0, RGB(255, 0, 0));
    EXPECT_EQ(compass.GetFace().GetPixel(29, 15), RGB(255, 0, 0)); // inside
    EXPECT_EQ(compass.GetFace().GetPixel(29, 24), RGB(0, 0, 0));   // the base's outline
    EXPECT_EQ(compass.GetFace().GetPixel(29, 40), RGB(255, 255, 255));
    // A quarter turn counter-clockwise points it west.
    compass.GetFace().FillSolidRect(0, 0, 58, 58, RGB(255, 255, 255));
    compass.DrawPointer(10, 20, 5, kHalfPi, RGB(255, 0, 0));
    EXPECT_EQ(compass.GetFace().GetPixel(15, 29), RGB(255, 0, 0));
    EXPECT_EQ(compass.GetFace().GetPixel(29, 15), RGB(255, 255, 255));
}

} // namespace
