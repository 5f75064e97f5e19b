// The real sky, headless: the data folder's catalogue drawn with the grid
// and the planets for one place and time, each bright star where ERFA says
// the observer sees it.
#include "app/grid_painter.h"
#include "app/sky_objects.h"

#include "app/tests/erfa_sky_places.h"
#include "app/tests/sky_scene.h"

#include "platform/kernel/device_storage.h"
#include "platform/testing/pixel_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using platform::testing::read_pixels;

class SkyRenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::kernel::set_device_root(PELMORA_BINARY_DIR "/device-root");
        // Berlin, 2025-01-15 22:00 local time (UTC+1), looking south at
        // elevation 30 with zoom 50: Orion and Sirius stand in the south.
        scene.view.time = {CTime(2025, 1, 15, 22, 0, 0), 1.0};
        scene.view.viewElevation = 30.0;
        scene.view.zoom = 50.0;
        scene.view.grid = {15.0, 15.0, 2, 0};
        scene.view.stars = {10.0, 1, 0};
        halfExtent = scene.Aim({180.0, 52.0, 13.0});
        objects = std::make_unique<CSkyObjects>();
        objects->Init(&scene.projection, scene.tools(), &scene.view);
        objects->Load(u"\\Program Files\\Tarq Tech.\\Pelmora\\Data");
        grid.Init(&scene.projection, scene.tools(), &scene.view);
    }
    void TearDown() override { platform::kernel::set_device_root({}); }

    sky_scene::Scene scene;
    std::unique_ptr<CSkyObjects> objects;
    CGridPainter grid;
    double halfExtent = 0.0;
};

TEST_F(SkyRenderTest, BrightStarsOfOrionAndSiriusWhereErfaPutsThem)
{
    ASSERT_GT(objects->GetStarCount(), 9000);
    grid.Draw(halfExtent, halfExtent);
    objects->Draw();

    const struct {
        int hr;
        const char* name;
        int radius;
        COLORREF colour;
    } stars[] = {
        {2061, "Betelgeuse", 3, RGB(255, 0, 0)},
        {1713, "Rigel", 3, RGB(0, 255, 255)},
        {2491, "Sirius", 4, RGB(255, 255, 255)},
    };
    // Where ERFA puts each star for this place and moment, in this view.
    const double jd = erfa_sky::UniversalJd(2025, 1, 15, 22, 0, 0, 1.0);
    // With grid captions the scale follows the width.
    const erfa_sky::ViewFrame frame{180.0, 30.0, sky_scene::kBufferWidth / (2.0 * halfExtent),
                                    sky_scene::kBufferWidth / 2, sky_scene::kClientHeight / 2};
    const auto expectedPixel = [&](int hr) {
        CStarTable* table = objects->GetStars();
        table->SetCursor(objects->StarFromHR(hr));
        double v = 0.0;
        double ra = 0.0;
        double dec = 0.0;
        table->GetCoords(&v, &ra, &dec);
        return erfa_sky::ToPixel(erfa_sky::StarPlace(ra, dec, jd, {52.0, 13.0}), frame);
    };
    const std::vector<std::string> ellipses = scene.sky.named("Ellipse");
    const auto discNear = [&](const erfa_sky::Pixel& p, int radius) {
        // Truncation may put the disc on the neighbouring pixel.
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = p.x + dx;
                const int y = p.y + dy;
                const std::string disc =
                    platform::format("Ellipse(%d, %d, %d, %d)", x - radius, y - radius, x + radius + 1, y + radius + 1);
                if (std::find(ellipses.begin(), ellipses.end(), disc) != ellipses.end())
                    return true;
            }
        }
        return false;
    };
    for (const auto& star : stars) {
        const int index = objects->StarFromHR(star.hr);
        ASSERT_GE(index, 0) << star.name;
        EXPECT_TRUE(objects->WasDrawn(index)) << star.name;
        const erfa_sky::Pixel p = expectedPixel(star.hr);
        ASSERT_TRUE(p.inFront) << star.name;
        EXPECT_TRUE(discNear(p, star.radius)) << star.name << " expected at " << p.x << ", " << p.y;
        EXPECT_EQ(read_pixels(scene.sky.dc(), p.x, p.y, 1, 1)[0][0], star.colour) << star.name;
    }

    // Sirius lies below Orion and to its left, as seen from the north.
    EXPECT_GT(expectedPixel(2491).y, expectedPixel(1713).y);
    EXPECT_LT(expectedPixel(2491).x, expectedPixel(2061).x);

    // Everything that was drawn lies in the buffer, and the grid's red
    // equator crosses the view.
    int red = 0;
    const auto pixels = read_pixels(scene.sky.dc(), 0, 0, sky_scene::kBufferWidth, sky_scene::kBufferHeight);
    for (const auto& row : pixels)
        for (COLORREF c : row)
            red += c == RGB(200, 0, 0);
    EXPECT_GT(red, 50);
}

} // namespace
