// The recording DC keeps the drawing calls made on it and still draws.
#include "platform/testing/recording_dc.h"

#include <gtest/gtest.h>

namespace {

// Makes six drawing calls on a 20 x 10 recording DC and compares the log, one string per call in
// call order. It then looks up one function by name, checks a pixel and clears the log.
TEST(RecordingDcTest, RecordsEachDrawingCallAndDraws)
{
    platform::testing::RecordingDC recording(20, 10);
    HDC dc = recording.dc();
    Ellipse(dc, 1, 2, 8, 9);
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 5, 0);
    POINT points[] = {{0, 0}, {3, 4}};
    Polyline(dc, points, 2);
    RECT rect{2, 3, 18, 9};
    DrawText(dc, u"M\u00e9\n\"x\"", -1, &rect, DT_NOCLIP);
    BitBlt(dc, 0, 0, 4, 4, nullptr, 0, 0, BLACKNESS);
    // The text is logged as UTF-8 with its newline and quotes escaped. Flags appear in decimal:
    // DT_NOCLIP is 256 and BLACKNESS is 66.
    EXPECT_EQ(recording.calls(),
              (std::vector<std::string>{"Ellipse(1, 2, 8, 9)", "MoveToEx(0, 0)", "LineTo(5, 0)", "Polyline(0, 0, 3, 4)",
                                        "DrawText(\"M\xc3\xa9\\n\\\"x\\\"\", 2, 3, 18, 9, 256)",
                                        "BitBlt(0, 0, 4, 4, 0, 0, 66)"}));
    EXPECT_EQ(recording.named("LineTo"), std::vector<std::string>{"LineTo(5, 0)"});
    EXPECT_EQ(GetPixel(dc, 3, 0), RGB(0, 0, 0));
    recording.clear();
    EXPECT_TRUE(recording.calls().empty());
}

} // namespace
