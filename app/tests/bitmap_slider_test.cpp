// The bitmap slider: its value-to-pixel mappings in the four orientations
// (with a range that does not start at 0, an empty range and a thumb as
// long as the track), its range and clamping, what it paints over the view,
// and the stylus: one notification per press and release, a drag that
// moves the thumb but tells the owner only at the end, and a jitter that
// repaints nothing.
#include "app/bitmap_slider.h"

#include "app/tests/bitmap_files.h"
#include "app/tests/view_controls_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using namespace view_controls_test;
using platform::testing::read_pixels;

// ---------------------------------------------------------------------------
// Mappings

struct AxisCase {
    const char* what;
    int orientation;
    unsigned minimum;
    unsigned maximum;
    int thumbLength;
    int trackLength;
    std::vector<std::pair<unsigned, int>> valueToPixel; // position, thumb centre
    std::vector<std::pair<int, unsigned>> pixelToValue; // coordinate, position
    std::vector<std::pair<unsigned, int>> thumbOffsets; // position, offset
};

TEST(SliderAxisTest, MapsPositionsAndPixelsInEachOrientation)
{
    const AxisCase cases[] = {
        {"elevation: minimum at the bottom",
         CSliderAxis::kMinimumBottom,
         0,
         90,
         16,
         206,
         {{90, 8}, {0, 198}, {45, 103}},
         {{0, 90}, {-20, 90}, {8, 90}, {103, 45}, {198, 0}, {205, 0}, {400, 0}},
         {{90, 0}, {0, 190}, {45, 95}}},
        {"minimum at the top",
         CSliderAxis::kMinimumTop,
         0,
         90,
         16,
         206,
         {{0, 8}, {90, 198}},
         {{0, 0}, {103, 45}, {205, 90}},
         {{0, 0}, {90, 190}}},
        {"azimuth: minimum at the left",
         CSliderAxis::kMinimumLeft,
         0,
         200,
         16,
         180,
         {{0, 8}, {100, 90}, {200, 172}},
         {{0, 0}, {90, 100}, {179, 200}},
         {{100, 82}, {200, 164}}},
        {"minimum at the right",
         CSliderAxis::kMinimumRight,
         0,
         200,
         16,
         180,
         {{0, 172}, {200, 8}},
         {{0, 200}, {90, 100}, {179, 0}},
         {{0, 164}, {200, 0}}},
        // The range's minimum counts: 10 is at the start, not 10 steps in.
        {"range from 10, left",
         CSliderAxis::kMinimumLeft,
         10,
         20,
         16,
         180,
         {{10, 8}, {15, 90}, {20, 172}},
         {{0, 10}, {90, 15}, {179, 20}},
         {{10, 0}, {20, 164}}},
        {"range from 10, bottom",
         CSliderAxis::kMinimumBottom,
         10,
         20,
         16,
         206,
         {{20, 8}, {10, 198}},
         {{0, 20}, {205, 10}},
         {{10, 190}, {20, 0}}},
        {"empty range", CSliderAxis::kMinimumBottom, 30, 30, 16, 206, {{30, 0}}, {{0, 30}, {205, 30}}, {{30, 0}}},
        // No room to travel: no division by zero, the thumb stays put.
        {"thumb as long as the track",
         CSliderAxis::kMinimumLeft,
         0,
         90,
         16,
         16,
         {},
         {{0, 0}, {8, 0}, {15, 0}},
         {{0, 0}, {90, 0}}},
        {"thumb as long as the track, bottom",
         CSliderAxis::kMinimumBottom,
         0,
         90,
         16,
         16,
         {},
         {{0, 90}, {15, 90}},
         {{0, 0}, {90, 0}}},
        {"thumb longer than the track",
         CSliderAxis::kMinimumTop,
         0,
         90,
         16,
         10,
         {},
         {{0, 0}, {9, 0}},
         {{0, 0}, {90, 0}}},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.what);
        CSliderAxis axis;
        axis.orientation = c.orientation;
        axis.minimum = c.minimum;
        axis.maximum = c.maximum;
        axis.thumbLength = c.thumbLength;
        axis.trackLength = c.trackLength;
        for (const auto& [position, pixel] : c.valueToPixel)
            EXPECT_EQ(axis.ValueToPixel(position), pixel) << "position " << position;
        for (const auto& [pixel, position] : c.pixelToValue)
            EXPECT_EQ(axis.PixelToValue(pixel), position) << "pixel " << pixel;
        for (const auto& [position, offset] : c.thumbOffsets)
            EXPECT_EQ(axis.ThumbOffset(position), offset) << "position " << position;
    }
}

// ---------------------------------------------------------------------------
// The window

class BitmapSliderTest : public ViewControlsTest {
protected:
    BitmapSliderTest()
    {
        // The view behind the sliders in colours of their own.
        FillArea(RECT{225, 8, 241, 214}, RGB(30, 70, 30));
        FillArea(RECT{5, 250, 185, 266}, RGB(70, 30, 30));
        SetPixel(view.overlay.dc(), 225, 8, RGB(250, 10, 200));

        EXPECT_TRUE(elevation.Create(&view, &view, view.overlay.dc(), CSliderAxis::kMinimumBottom,
                                     WS_CHILD | WS_VISIBLE, RECT{225, 8, 241, 214}, 144, 143));
        elevation.SetRange(0, 90);
        elevation.SetPos(45, true);
        EXPECT_TRUE(azimuth.Create(&view, &view, view.overlay.dc(), CSliderAxis::kMinimumLeft, WS_CHILD | WS_VISIBLE,
                                   RECT{5, 250, 185, 266}, 1101, 143));
        azimuth.SetRange(0, 200);
        azimuth.SetPos(100, true);
        platform::testing::pump_messages();
    }

    void FillArea(RECT area, COLORREF colour)
    {
        const HBRUSH brush = CreateSolidBrush(colour);
        FillRect(view.overlay.dc(), &area, brush);
        DeleteObject(brush);
    }

    // The slider as it should look on the screen: the view behind it, the
    // track at trackAt and the thumb's top left at thumbAt.
    ::testing::AssertionResult Shows(CBitmapSlider& slider, const char* trackFile, POINT trackAt, POINT thumbAt)
    {
        RECT client{};
        slider.GetClientRect(&client);
        const int width = client.right;
        const int height = client.bottom;
        POINT at{0, 0};
        MapWindowPoints(slider, view, &at, 1);

        TestCanvas expected(width, height);
        BitBlt(expected.dc(), 0, 0, width, height, view.overlay.dc(), at.x, at.y, SRCCOPY);
        const HBITMAP track = drawtools_test::ReadBitmapFile(trackFile);
        BITMAP size{};
        GetObject(track, sizeof size, &size);
        const HDC trackDC = CreateCompatibleDC(nullptr);
        const HGDIOBJ previous = SelectObject(trackDC, track);
        BitBlt(expected.dc(), trackAt.x, trackAt.y, size.bmWidth, size.bmHeight, trackDC, 0, 0, SRCCOPY);
        SelectObject(trackDC, previous);
        DeleteDC(trackDC);
        DeleteObject(track);
        CMaskedBitmap thumb;
        thumb.Load(143, expected.dc(), RGB(8, 8, 8));
        thumb.DrawTransparent(expected.dc(), thumbAt.x, thumbAt.y);

        const auto want = read_pixels(expected.dc(), 0, 0, width, height);
        const POINT screen = OnScreen(slider, POINT{0, 0});
        // The elevation slider reaches a pixel past the screen's right edge.
        const int visibleWidth = std::min(width, 240 - screen.x);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < visibleWidth; ++x) {
                const COLORREF have = platform::testing::screen_pixel(screen.x + x, screen.y + y);
                if (want[y][x] != have)
                    return ::testing::AssertionFailure()
                           << "pixel (" << x << ", " << y << ") is " << std::hex << have << ", not " << want[y][x];
            }
        }
        return ::testing::AssertionSuccess();
    }

    void Touch(CBitmapSlider& slider, int x, int y) { platform::testing::tap(OnScreen(slider, POINT{x, y})); }
    // A move as the stylus gives it, taken by the slider at once.
    void MoveTo(CBitmapSlider& slider, int x, int y) { slider.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y)); }
    static bool WaitsForPaint(const CBitmapSlider& slider) { return GetUpdateRect(slider, nullptr, FALSE) != FALSE; }

    CBitmapSlider elevation;
    CBitmapSlider azimuth;
};

TEST_F(BitmapSliderTest, RangeComesInEitherOrderAndPositionsAreClamped)
{
    elevation.SetRange(90, 0);
    unsigned minimum = 1;
    unsigned maximum = 1;
    elevation.GetRange(minimum, maximum);
    EXPECT_EQ(minimum, 0u);
    EXPECT_EQ(maximum, 90u);

    // A negative elevation (typed into the Direction dialog) is 0, not a
    // huge unsigned value that would put the thumb at the top.
    const std::pair<std::int64_t, unsigned> values[] = {
        {-5, 0}, {-1, 0}, {0, 0}, {45, 45}, {90, 90}, {91, 90}, {4294967295LL, 90}, {4294967296LL, 90}};
    for (const auto& [value, position] : values) {
        elevation.SetPos(value, false);
        EXPECT_EQ(elevation.GetPos(), position) << value;
    }
    EXPECT_TRUE(view.sliderMoves.empty());
}

TEST_F(BitmapSliderTest, PaintsTrackAndThumbOverTheViewBehind)
{
    // Track centred (rounding half up), thumb at its position.
    EXPECT_TRUE(Shows(elevation, "144_elevation_track.bmp", POINT{6, 0}, POINT{0, 95}));
    EXPECT_TRUE(Shows(azimuth, "1101_azimuth_track.bmp", POINT{0, 6}, POINT{82, 0}));

    elevation.SetPos(-5, true);
    EXPECT_TRUE(Shows(elevation, "144_elevation_track.bmp", POINT{6, 0}, POINT{0, 190})); // at the bottom
    elevation.SetRange(30, 30);
    elevation.SetPos(30, true);
    EXPECT_TRUE(Shows(elevation, "144_elevation_track.bmp", POINT{6, 0}, POINT{0, 0}));
}

TEST_F(BitmapSliderTest, APressAndReleaseNotifiesOnceWithThePositionUnderTheStylus)
{
    Touch(elevation, 8, 0); // the top
    ASSERT_EQ(view.sliderMoves.size(), 1u);
    EXPECT_EQ(view.sliderMoves[0], std::make_pair(90, &elevation));
    Touch(elevation, 8, 205); // the bottom
    ASSERT_EQ(view.sliderMoves.size(), 2u);
    EXPECT_EQ(view.sliderMoves[1], std::make_pair(0, &elevation));
    EXPECT_EQ(elevation.GetPos(), 0u);

    Touch(azimuth, 90, 8);
    ASSERT_EQ(view.sliderMoves.size(), 3u);
    EXPECT_EQ(view.sliderMoves[2], std::make_pair(100, &azimuth));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(elevation.IsDragging());
}

TEST_F(BitmapSliderTest, ADragMovesTheThumbAndTellsTheOwnerOnlyAtTheEnd)
{
    platform::user::stylus_down(OnScreen(elevation, POINT{8, 103}));
    platform::testing::pump_messages();
    ASSERT_TRUE(elevation.IsDragging());

    // Held still, the stylus wanders a pixel either way: nothing repaints.
    for (int y : {104, 102, 103, 104}) {
        MoveTo(elevation, 8, y);
        EXPECT_FALSE(WaitsForPaint(elevation)) << y;
    }
    MoveTo(elevation, 8, 106);
    EXPECT_TRUE(WaitsForPaint(elevation));
    MoveTo(elevation, 8, 150);
    EXPECT_EQ(elevation.GetPos(), 23u);
    EXPECT_TRUE(view.sliderMoves.empty());
    EXPECT_TRUE(Shows(elevation, "144_elevation_track.bmp", POINT{6, 0}, POINT{0, 141}));

    platform::user::stylus_up(OnScreen(elevation, POINT{8, 150}));
    platform::testing::pump_messages();
    ASSERT_EQ(view.sliderMoves.size(), 1u);
    EXPECT_EQ(view.sliderMoves[0], std::make_pair(23, &elevation));
    EXPECT_FALSE(elevation.IsDragging());
}

TEST_F(BitmapSliderTest, WhileDisabledTheStylusIsIgnored)
{
    elevation.Enable(0);
    Touch(elevation, 8, 0);
    platform::testing::drag(OnScreen(elevation, POINT{8, 20}), OnScreen(elevation, POINT{8, 190}));
    EXPECT_EQ(elevation.GetPos(), 45u);
    EXPECT_TRUE(view.sliderMoves.empty());
    EXPECT_EQ(GetCapture(), nullptr);

    elevation.Enable(1);
    Touch(elevation, 8, 0);
    EXPECT_EQ(view.sliderMoves.size(), 1u);
}

TEST_F(BitmapSliderTest, ADragWhoseReleaseWentElsewhereEndsAtTheNextTimer)
{
    platform::user::stylus_down(OnScreen(azimuth, POINT{90, 8}));
    platform::testing::pump_messages();
    ASSERT_TRUE(azimuth.IsDragging());
    azimuth.SendMessage(WM_TIMER, 1, 0);
    EXPECT_TRUE(azimuth.IsDragging()); // the stylus is still down

    view.SetCapture(); // the release goes to the view
    platform::user::stylus_up(OnScreen(azimuth, POINT{90, 8}));
    platform::testing::pump_messages();
    azimuth.SendMessage(WM_TIMER, 1, 0);
    EXPECT_FALSE(azimuth.IsDragging());
    EXPECT_TRUE(view.sliderMoves.empty());
}

} // namespace
