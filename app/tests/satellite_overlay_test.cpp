// The GPS satellites over the sky: which are drawn, and where their
// pictures and PRN labels go.
#include "app/satellite_overlay.h"

#include "app/tests/sky_scene.h"

#include "platform/base/format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Calls are compared as whole recorded strings, so one differing coordinate or flag makes the
// search fail.
bool Contains(const std::vector<std::string>& calls, const std::string& call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

class SatelliteOverlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene.view.viewElevation = 20.0;
        scene.Aim(); // looking south
        // The overlay gets the same projection that ScreenOf uses, so a test's expected points and
        // the drawn ones come from one source.
        overlay.Load(&scene.projection, scene.tools(), nullptr);
        ASSERT_EQ(overlay.GetPicture().GetCachedWidth(), 16);
        ASSERT_EQ(overlay.GetPicture().GetCachedHeight(), 16);
        // Cleared last, so that the log a test reads holds only the calls of its own drawing.
        scene.sky.clear();
    }

    POINT ScreenOf(const CGpsSatellite& s) const { return scene.projection.HorizontalToScreen(s.azimuth, s.elevation); }
    static std::string LabelCall(int prn, POINT p)
    {
        // The label's box is 20 by 10 pixels, starting 12 right of and 8 above the point: for
        // (100, 50) it is 112, 42, 132, 52.
        return platform::format("DrawText(\"%d\", %d, %d, %d, %d, %d)", prn, p.x + 12, p.y - 8, p.x + 32, p.y + 2,
                                DT_NOCLIP);
    }
    bool PictureAt(POINT p) const
    {
        // Only the start of the call is matched: a 16 x 16 picture centred on the point, whatever
        // its source and raster operation.
        const std::string start = platform::format("BitBlt(%d, %d, 16, 16,", p.x - 8, p.y - 8);
        for (const std::string& call : scene.sky.named("BitBlt"))
            if (call.rfind(start, 0) == 0)
                return true;
        return false;
    }

    sky_scene::Scene scene;
    CSatelliteOverlay overlay;
};

TEST_F(SatelliteOverlayTest, DrawsSatellitesAboveTheHorizonOnly)
{
    const double south = 3.14159265358979;
    const CGpsSatellite satellites[] = {
        {5, 40, 0.3, south},   // in view
        {12, 40, 0.0, south},  // on the horizon
        {17, 40, -0.2, south}, // below it
        {21, 0, 0.2, 0.0},     // behind the viewer
    };
    // Elevation 0.0 already counts as not risen, and the fourth satellite is up but opposite the
    // view, so one label remains.
    overlay.DrawSatellites(scene.sky.dc(), satellites, 4);

    const std::vector<std::string> texts = scene.sky.named("DrawText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], LabelCall(5, ScreenOf(satellites[0])));
    EXPECT_TRUE(PictureAt(ScreenOf(satellites[0])));
    EXPECT_FALSE(PictureAt(ScreenOf(satellites[1])));
}

TEST_F(SatelliteOverlayTest, ALabelPastTheRightEdgeIsStillDrawn)
{
    // The first azimuth west of south whose point lies within 10 pixels of
    // the right edge.
    CGpsSatellite edge{31, 30, 0.3, 0.0};
    for (double azimuth = 3.14159; azimuth < 4.5; azimuth += 0.001) {
        edge.azimuth = azimuth;
        if (ScreenOf(edge).x >= sky_scene::kBufferWidth - 10)
            break;
    }
    const POINT p = ScreenOf(edge);
    ASSERT_LT(p.x, sky_scene::kBufferWidth);
    // A point at width - 10 or beyond puts the label's left side at width + 2 or more, wholly off
    // the buffer.
    ASSERT_GT(p.x + 12, sky_scene::kBufferWidth - 10);
    overlay.DrawSatellites(scene.sky.dc(), &edge, 1);
    EXPECT_TRUE(Contains(scene.sky.named("DrawText"), LabelCall(31, p)));
    EXPECT_TRUE(PictureAt(p));
}

TEST_F(SatelliteOverlayTest, WithoutAPositionObjectNothingIsDrawn)
{
    // Draw is handed no satellites, unlike DrawSatellites, and must not touch the device context
    // at all.
    overlay.Draw(scene.sky.dc());
    EXPECT_TRUE(scene.sky.calls().empty());
}

} // namespace
