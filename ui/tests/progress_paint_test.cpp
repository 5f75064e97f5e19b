// The progress bar's painting from its skin: a bar filling from the bottom
// shows its filled picture only where the value reached, and its thumb at
// the leading end.
#include "ui/control_progress.h"

#include "skin/canvas.h"
#include "skin/canvas_impl.h"
#include "skin/properties.h"
#include "skin/tests/skin_test_files.h"
#include "skin/tests/test_bmp.h"

#include "runtime/tests/log_test_support.h"

#include "platform/testing/pixel_picture.h"
#include "platform/testing/ui_driver.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The pictures are plain colours, so a pixel tells which one was painted there last: red for the
// background, green for the filled part, blue for the thumb and yellow for a disabled thumb. Bar
// is tall and narrow for reading rows; Square is as wide as high, so the same numbers hold in both
// directions.
const char* const skin_text = R"(skin Bars
resolution 240 320

form Bars
    point Size 240 268
    control Bar Auto.Progress
        point Position 0 0
        point Size 10 40
        integer Orientation 2
        integer TrackSize 10
        picture Background 0 0 0 0 10 40 10 40 stretch red
        picture Progress 0 0 0 0 10 40 10 40 stretch green
        picture Track 0 0 0 0 10 40 10 40 stretch blue
    end
    control Square Auto.Progress
        point Position 0 0
        point Size 40 40
        integer TrackSize 10
        picture Background 0 0 0 0 10 40 10 40 stretch red
        picture Progress 0 0 0 0 10 40 10 40 stretch green
        picture Track 0 0 0 0 10 40 10 40 stretch blue
        picture TrackDisabled 0 0 0 0 10 40 10 40 stretch yellow
    end
end
)";

// Writes the pictures and the skin to the device folder, loads them and paints bars into a canvas
// in memory. The painted pixels come back as a string of letters, so a test can state a whole bar
// as runs of colour.
class ProgressPaintTest : public LoggingTest {
protected:
    ProgressPaintTest()
    {
        root.write_file("skin/red.bmp", solid_bmp(10, 40, 255, 0, 0));
        root.write_file("skin/green.bmp", solid_bmp(10, 40, 0, 255, 0));
        root.write_file("skin/blue.bmp", solid_bmp(10, 40, 0, 0, 255));
        root.write_file("skin/yellow.bmp", solid_bmp(10, 40, 255, 255, 0));
        root.write_file("skin/test.skin", as_string(compile_skin(skin_text)));
        properties = std::make_unique<Properties>(u"\\skin\\test.skin", Point{240, 320});
        container = std::make_unique<Container>(nullptr, properties.get(), u"Bars", naming_by_form, nullptr);
    }

    // The colour of each row of the bar, top to bottom, as letters.
    std::string paint_rows(ControlProgress& bar)
    {
        platform::testing::TestCanvas target(10, 40);
        Canvas canvas(std::make_unique<CanvasImpl>(target.dc(), Point{0, 0}, Point{10, 40}));
        bar.paint(canvas, Point{0, 0}, Point{10, 40});
        const auto pixels = platform::testing::read_pixels(target.dc(), 0, 0, 10, 40);
        std::string rows;
        for (const auto& row : pixels) {
            // Column 5 lies in the middle of the 10 pixels, and one pixel is enough because the
            // pictures are stretched over the full width. A colour outside the three shows as a
            // question mark and fails the comparison.
            const COLORREF c = row[5];
            rows += c == RGB(255, 0, 0) ? 'r' : c == RGB(0, 255, 0) ? 'g' : c == RGB(0, 0, 255) ? 'b' : '?';
        }
        return rows;
    }

    // The colours along the middle of a 40 x 40 bar, from the top down or
    // from the left across, as letters.
    std::string paint_line(ControlProgress& bar, bool down)
    {
        platform::testing::TestCanvas target(40, 40);
        Canvas canvas(std::make_unique<CanvasImpl>(target.dc(), Point{0, 0}, Point{40, 40}));
        bar.paint(canvas, Point{0, 0}, Point{40, 40});
        const auto pixels = platform::testing::read_pixels(target.dc(), 0, 0, 40, 40);
        std::string line;
        for (int i = 0; i < 40; ++i) {
            // The picture is indexed by row first, so [i][20] runs down the middle column and
            // [20][i] runs across the middle row.
            const COLORREF c = down ? pixels[i][20] : pixels[20][i];
            line += c == RGB(255, 0, 0)     ? 'r'
                    : c == RGB(0, 255, 0)   ? 'g'
                    : c == RGB(0, 0, 255)   ? 'b'
                    : c == RGB(255, 255, 0) ? 'y'
                                            : '?';
        }
        return line;
    }

    platform::testing::UiSession session;
    std::unique_ptr<Properties> properties;
    std::unique_ptr<Container> container;
};

TEST_F(ProgressPaintTest, ABottomToTopBarFillsFromTheBottomWithTheThumbAtTheLeadingEnd)
{
    ControlProgress bar(container.get(), u"Bar", naming_by_form);
    ASSERT_EQ(bar.orientation(), 2);
    ASSERT_EQ(bar.track_size(), 10);
    // A new bar stands at 0: the thumb rests on the bottom 10 rows, and the other 30 show
    // background with nothing filled.
    EXPECT_EQ(paint_rows(bar), std::string(30, 'r') + std::string(10, 'b'));
    bar.set_value(1.0);
    EXPECT_EQ(paint_rows(bar), std::string(10, 'b') + std::string(30, 'g'));
    bar.set_value(0.5);
    // The thumb travels over 40 - 10 = 30 rows. Half of that is 15, so 15 rows stay red above the
    // thumb and 15 are green below it.
    EXPECT_EQ(paint_rows(bar), std::string(15, 'r') + std::string(10, 'b') + std::string(15, 'g'));
}

TEST_F(ProgressPaintTest, EachOrientationFillsFromItsOwnEndAndTheThumbLeads)
{
    ControlProgress bar(container.get(), u"Square", naming_by_form);
    bar.set_value(0.25);
    struct Case {
        int orientation;
        bool down;
        std::string line;
    };
    // A quarter of the 30 pixels the thumb leaves is 7.
    const std::string filled_first = std::string(7, 'g') + std::string(10, 'b') + std::string(23, 'r');
    // Counted from the top or left, the thumb starts after three quarters of 30, which is 22.5 cut
    // to 22. That leaves 40 - 22 - 10 = 8 filled pixels, one more than when the bar fills from the
    // near end.
    const std::string filled_last = std::string(22, 'r') + std::string(10, 'b') + std::string(8, 'g');
    // Orientations 0 and 2 run vertically, 1 and 3 horizontally; 0 and 3 fill from the top or
    // left, 1 and 2 from the bottom or right. With 9, which is none of these, just the background
    // appears, without fill or thumb.
    const Case cases[] = {
        {0, true, filled_first},  {1, false, filled_last},          {2, true, filled_last},
        {3, false, filled_first}, {9, false, std::string(40, 'r')},
    };
    for (const Case& c : cases) {
        bar.set_orientation(c.orientation);
        EXPECT_EQ(paint_line(bar, c.down), c.line) << c.orientation;
    }

    // A disabled bar's thumb.
    bar.set_orientation(3);
    // Disabling changes the thumb's picture alone: its place, the fill and the background are the
    // same as in the enabled case with orientation 3.
    bar.set_enabled(false);
    EXPECT_EQ(paint_line(bar, false), std::string(7, 'g') + std::string(10, 'y') + std::string(23, 'r'));
}

} // namespace
