// Identify in the real sky: the data folder's catalogue drawn for one place
// and time, then a tap on Betelgeuse's projected point.
#include "app/identify.h"
#include "app/sky_objects.h"
#include "app/tests/find_test_host.h"
#include "app/tests/sky_scene.h"

#include "platform/kernel/device_storage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class IdentifySkyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::kernel::set_device_root(PELMORA_BINARY_DIR "/device-root");
        // Berlin, 2025-01-15 22:00 local time (UTC+1), looking south: Orion
        // stands in the south.
        scene.view.time = {CTime(2025, 1, 15, 22, 0, 0), 1.0};
        scene.view.viewElevation = 30.0;
        scene.view.zoom = 50.0;
        scene.view.stars = {6.0, 1, 0};
        scene.Aim({180.0, 52.0, 13.0});
        objects = std::make_unique<CSkyObjects>();
        objects->Init(&scene.projection, scene.tools(), &scene.view);
        objects->Load(u"\\Program Files\\Tarq Tech.\\Pelmora\\Data");
        host.zoom = 50.0;
        host.starLimit = 6.0;
        host.planetsOn = false;
    }
    void TearDown() override { platform::kernel::set_device_root({}); }

    sky_scene::Scene scene;
    std::unique_ptr<CSkyObjects> objects;
    find_test::StubFindHost host{scene.projection};
};

TEST_F(IdentifySkyTest, ATapOnBetelgeuseShowsItsNamesAndMarksIt)
{
    objects->Draw();
    const int index = objects->StarOfHr(2061);
    ASSERT_GE(index, 0);
    ASSERT_TRUE(objects->WasDrawn(index));
    CStarTable* table = objects->GetStars();
    table->SetCursor(index);
    double v = 0.0;
    double ra = 0.0;
    double dec = 0.0;
    table->GetCoords(&v, &ra, &dec);
    const POINT p = scene.projection.EquatorialToScreen(ra, dec);

    CSkyFinder finder(objects.get(), &scene.projection, nullptr, &host);
    finder.OnTap(p.x + 1, p.y);
    ASSERT_TRUE(host.shown.has_value());
    EXPECT_EQ(host.shown->type, CObjectInfo::kStar);
    EXPECT_EQ(host.shown->title, CString(u"Betelgeuse\n"));
    EXPECT_EQ(host.shown->numbersLine.Left(9), CString(u"HR 2061, "));
    // The Bayer field keeps its blank superscript; no figures: no constellation name.
    EXPECT_EQ(host.shown->designationLine, CString(u"\x03b1 (Alp ) \n"));
    EXPECT_EQ(host.shown->raText, CString(u"Ra  5h 55m "));
    EXPECT_EQ(host.shown->decText, CString(u"Dec  7g 24m \n"));
    ASSERT_TRUE(host.target.has_value());
    EXPECT_EQ(host.target->kind, CSkyFinder::kKindStar);
    EXPECT_EQ(host.target->index, index);

    // Empty sky far from any bright star: only the point's coordinates.
    host.starLimit = -2.0;
    finder.OnTap(p.x, p.y);
    EXPECT_EQ(host.shown->type, CObjectInfo::kPoint);
    EXPECT_TRUE(host.shown->title.IsEmpty());
    EXPECT_FALSE(host.target.has_value());
}

} // namespace
