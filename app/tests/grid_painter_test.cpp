#include "app/grid_painter.h"

#include "app/tests/sky_scene.h"

#include "platform/testing/pixel_picture.h"
#include "platform/testing/ui_driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using platform::testing::read_pixels;

constexpr COLORREF kGrey = RGB(200, 200, 200);
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kLightBlue = RGB(150, 200, 255);

struct FormatCase {
    double degrees;
    int style;
    const char16_t* hours;       // FormatHours of the angle (right ascensions only)
    const char16_t* degreesText; // FormatDegrees
};

TEST(GridCaptionTextTest, HoursAndDegreesInBothStyles)
{
    const FormatCase cases[] = {
        {180.0, 1, u"12.0", u"180"},
        {187.5, 2, u"12h30m", u"187g30m"},
        {-45.0, 2, u"-3h", u"-45g"},
        {-0.5, 2, nullptr, u"-0g30m"},
        {-0.5, 1, nullptr, u"-0.5"},
        {123.45, 1, u"8.2", u"123"},
        {10.0 * 15.0 + 59.0 / 4.0, 2, u"11h", u"164g45m"},
        {23.0 * 15.0 + 59.5 / 4.0, 2, u"0h", u"359g52m"},
        {10.0 + 59.5 / 60.0, 2, u"0h43m", u"10g59m"},
        {0.0, 1, u"0.0", u"0.0"},
    };
    for (const FormatCase& c : cases) {
        const double radians = c.degrees * kProjectionDegToRad;
        if (c.hours) {
            EXPECT_EQ(CString(CGridPainter::FormatHours(radians, c.style)), CString(c.hours))
                << c.degrees << " style " << c.style;
        }
        EXPECT_EQ(CString(CGridPainter::FormatDegrees(radians, c.style)), CString(c.degreesText))
            << c.degrees << " style " << c.style;
    }
}

class GridPainterTest : public ::testing::Test {
protected:
    void SetUp() override { painter.Init(&scene.projection, scene.tools(), &scene.view); }

    // Draws the grid and horizon for the aim.
    void DrawGrid(const sky_scene::Aim& aim)
    {
        const double s = scene.Aim(aim);
        painter.Draw(s, s);
    }

    // Pixels of the sky buffer in a colour, within a circle about
    // (cx, cy) of radii [inner, outer), counted by quadrant.
    std::vector<int> CountByQuadrant(COLORREF colour, int cx, int cy, double inner, double outer) const
    {
        std::vector<int> counts(4, 0);
        const auto pixels = read_pixels(scene.sky.dc(), 0, 0, sky_scene::kBufferWidth, sky_scene::kBufferHeight);
        for (int y = 0; y < sky_scene::kBufferHeight; ++y)
            for (int x = 0; x < sky_scene::kBufferWidth; ++x) {
                const double r = std::hypot(x - cx, y - cy);
                if (r >= inner && r < outer && pixels[y][x] == colour)
                    ++counts[(x >= cx ? 0 : 1) + (y >= cy ? 0 : 2)];
            }
        return counts;
    }
    int Count(COLORREF colour) const
    {
        const std::vector<int> q = CountByQuadrant(colour, 0, 0, 0.0, 1e9);
        return q[0] + q[1] + q[2] + q[3];
    }
    std::vector<std::string> Texts() const { return scene.sky.named("DrawText"); }

    sky_scene::Scene scene;
    CGridPainter painter;
};

// The view centred on RA 2 degrees on the equator: the meridian at
// sidereal angle 2 degrees, looking south at 90 - latitude.
void AimAtRaZero(CSkyProjection& projection, double halfExtent)
{
    projection.SetScreen(sky_scene::kClientHeight / (2.0 * halfExtent),
                         POINT{sky_scene::kBufferWidth / 2, sky_scene::kClientHeight / 2});
    projection.SetObserverFrame(40.0 * kProjectionDegToRad, 2.0 * kProjectionDegToRad);
    projection.SetView(kProjectionPi, 50.0 * kProjectionDegToRad);
    projection.halfWidth = halfExtent;
    projection.halfHeight = halfExtent;
}

TEST_F(GridPainterTest, ViewAcrossRaZeroDrawsTheWrappedHourCircles)
{
    // About 28 degrees across: sampled right ascensions near 347.6 and
    // 16.4 degrees, so the lines run from 345 to one step past 16.4.
    const double s = std::sin(14.0 * kProjectionDegToRad);
    AimAtRaZero(scene.projection, s);
    CAngleRange ra;
    CAngleRange dec;
    painter.EquatorialRanges(s, s, ra, dec);
    ASSERT_TRUE(ra.Resolve());
    EXPECT_FALSE(ra.IsContiguous());
    std::vector<double> circles;
    for (ra.FirstLine(15.0); ra.InRangeBelow(359.99); ra.NextLine())
        circles.push_back(ra.Current());
    EXPECT_EQ(circles, (std::vector<double>{345.0, 0.0, 15.0, 30.0}));

    scene.view.grid = {5.0, 5.0, 2, 0};
    painter.Draw(s, s);
    // The equator and the 0h circle cross at the centre, in red; the other
    // lines are grey.
    const POINT centre{sky_scene::kBufferWidth / 2, sky_scene::kClientHeight / 2};
    EXPECT_GT(CountByQuadrant(kRed, centre.x, centre.y, 0.0, 3.0)[0] +
                  CountByQuadrant(kRed, centre.x, centre.y, 0.0, 3.0)[3],
              0);
    EXPECT_GT(Count(kGrey), 100);
    // Captions of the hour circles leaving the view, on both sides of 0h.
    const std::vector<std::string> texts = Texts();
    auto has = [&texts](const std::string& caption) {
        for (const std::string& t : texts)
            if (t.rfind("DrawText(\"" + caption + "\"", 0) == 0)
                return true;
        return false;
    };
    EXPECT_TRUE(has("0h"));
    EXPECT_TRUE(has("23h40m"));
    EXPECT_TRUE(has("0h40m"));
}

TEST_F(GridPainterTest, PoleInViewGetsHourCirclesAllRoundAndNoLineNearIt)
{
    // Latitude 52, looking north at 52: the north celestial pole at the
    // centre of the view.
    scene.view.viewElevation = 52.0;
    scene.view.zoom = 30.0;
    scene.view.grid = {15.0, 10.0, 0, 0};
    DrawGrid({0.0, 52.0, 13.0});

    Vec3 view{};
    const POINT pole = scene.projection.EquatorialToScreen(0.0, kProjectionHalfPi, &view);
    ASSERT_TRUE(scene.projection.IsOnScreen(view));
    const double scale = sky_scene::kClientHeight / (2.0 * std::sin(30.0 * kProjectionDegToRad));
    const double dec80 = scale * std::sin(10.0 * kProjectionDegToRad);
    const std::vector<int> inside = CountByQuadrant(kGrey, pole.x, pole.y, 0.0, dec80 - 3.0);
    const std::vector<int> inRed = CountByQuadrant(kRed, pole.x, pole.y, 0.0, dec80 - 3.0);
    for (int q = 0; q < 4; ++q) {
        EXPECT_EQ(inside[q], 0) << "quadrant " << q;
        EXPECT_EQ(inRed[q], 0) << "quadrant " << q;
    }
    const std::vector<int> around = CountByQuadrant(kGrey, pole.x, pole.y, dec80 + 3.0, dec80 + 30.0);
    for (int q = 0; q < 4; ++q)
        EXPECT_GT(around[q], 20) << "quadrant " << q;
    EXPECT_TRUE(Texts().empty());
}

TEST_F(GridPainterTest, HorizonIsDrawnLightBlueWithTheGridOff)
{
    scene.view.gridLayer = false;
    scene.view.viewElevation = 0.0;
    DrawGrid({180.0, 52.0, 13.0});
    EXPECT_GT(Count(kLightBlue), 200);
    EXPECT_EQ(Count(kGrey), 0);
    EXPECT_EQ(Count(kRed), 0);
    // A chain of chords across the middle row.
    const auto row = read_pixels(scene.sky.dc(), 0, sky_scene::kClientHeight / 2, sky_scene::kBufferWidth, 1)[0];
    int blue = 0;
    for (COLORREF c : row)
        blue += c == kLightBlue;
    EXPECT_GT(blue, 200);
}

TEST_F(GridPainterTest, HorizontalGridHasRedAzimuthZeroAndDegreeCaptions)
{
    // Looking north: azimuth 0 is a red line up the middle (elevation 0
    // lies under the horizon line, drawn last).
    scene.view.viewElevation = 20.0;
    scene.view.grid = {30.0, 10.0, 2, 1};
    DrawGrid({0.0, 52.0, 13.0});
    EXPECT_GT(Count(kRed), 50);
    EXPECT_GT(Count(kGrey), 100);
    bool degrees = false;
    for (const std::string& t : Texts())
        degrees = degrees || t.find("g\"") != std::string::npos || t.find("g30m\"") != std::string::npos;
    EXPECT_TRUE(degrees);
    for (const std::string& t : Texts())
        EXPECT_EQ(t.find("h\""), std::string::npos) << t;
}

TEST_F(GridPainterTest, CaptionsOffDrawNoText)
{
    scene.view.grid = {15.0, 15.0, 0, 0};
    scene.view.viewElevation = 30.0;
    DrawGrid({180.0, 52.0, 13.0});
    EXPECT_GT(Count(kGrey), 100);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(GridPainterTest, CaptionRectanglesFollowTheCuttingEdge)
{
    scene.view.grid.captions = 1;
    struct Case {
        int plane;
        int kind;
        const char* expected;
    };
    const Case cases[] = {
        {1, CGridPainter::kParallel, "DrawText(\"45.0\", 103, 42, 133, 56, 256)"},
        {2, CGridPainter::kParallel, "DrawText(\"45.0\", 85, 55, 115, 69, 256)"},
        {3, CGridPainter::kParallel, "DrawText(\"45.0\", 65, 42, 95, 56, 256)"},
        {5, CGridPainter::kParallel, "DrawText(\"45.0\", 85, 47, 115, 61, 256)"},
        {1, CGridPainter::kMeridian, "DrawText(\"2.0\", 100, 58, 114, 88, 256)"},
        {2, CGridPainter::kMeridian, "DrawText(\"2.0\", 95, 60, 109, 90, 256)"},
        {3, CGridPainter::kMeridian, "DrawText(\"2.0\", 75, 58, 89, 88, 256)"},
        {4, CGridPainter::kMeridian, "DrawText(\"2.0\", 95, 50, 109, 80, 256)"},
    };
    for (const Case& c : cases) {
        scene.sky.clear();
        painter.DrawCaption(100, 50, c.plane, c.kind, 30.0 * kProjectionDegToRad, 45.0 * kProjectionDegToRad, 0);
        ASSERT_EQ(Texts().size(), 1u);
        EXPECT_EQ(Texts()[0], c.expected) << "plane " << c.plane << " kind " << c.kind;
    }
    scene.sky.clear();
    painter.DrawCaption(100, 50, 1, CGridPainter::kMeridian, 30.0 * kProjectionDegToRad, 0.0, 1);
    EXPECT_EQ(Texts().at(0), "DrawText(\"30.0\", 100, 58, 114, 88, 256)");
}

TEST_F(GridPainterTest, SegmentWithEqualEndsDrawsNothing)
{
    scene.Aim();
    double a = 30.0;
    double b = 10.0;
    painter.DrawEquatorialSegment(CGridPainter::kParallel, &a, &b, 30.0, 10.0);
    painter.DrawHorizontalSegment(CGridPainter::kMeridian, &a, &b, 30.0, 10.0);
    EXPECT_TRUE(scene.sky.calls().empty());
}

TEST_F(GridPainterTest, AnyStepsEndTheDraw)
{
    // A draw that never ends fails here instead of hanging the run.
    platform::testing::Watchdog watchdog{30, "the grid with steps the dialog takes as typed"};
    // Steps the dialog takes as typed: far too wide, none, negative, not a
    // number, and so small that adding one changes nothing.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double steps[][2] = {{200.0, 200.0}, {0.0, 15.0},    {15.0, 0.0},    {-15.0, -15.0},
                               {nan, 10.0},    {1e-300, 15.0}, {15.0, 1e-300}, {360.0, 180.0}};
    for (const auto& step : steps)
        for (int type = 0; type < 2; ++type) {
            scene.view.grid = {step[0], step[1], 2, type};
            scene.view.viewElevation = 85.0;
            DrawGrid({180.0, 52.0, 13.0});
        }
    // A wide step still draws the grid's lines it can.
    scene.ClearSky();
    scene.view.grid = {200.0, 200.0, 0, 0};
    scene.view.viewElevation = 30.0;
    DrawGrid({180.0, 52.0, 13.0});
    EXPECT_FALSE(scene.sky.named("LineTo").empty());
}

} // namespace
