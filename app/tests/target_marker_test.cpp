// The target marker: a star target keeps its azimuth and elevation but
// follows the sky, a Moon target follows the Time settings, a constellation
// target draws nothing.
#include "app/target_marker.h"

#include "app/sky_objects.h"
#include "app/tests/sky_scene.h"

#include "platform/base/format.h"
#include "platform/kernel/device_storage.h"
#include "sky/projection_constants.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Links a marker to a sky scene and to CSkyObjects built over the same projection and view, so one
// change of the scene's time reaches both. Drawing is judged by the BitBlt calls the scene
// records, not by pixels.
class TargetMarkerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Berlin, 2025-01-15 22:00 (UTC+1), looking south at elevation 30.
        scene.view.time = {CTime(2025, 1, 15, 22, 0, 0), 1.0};
        scene.view.viewElevation = 30.0;
        scene.Aim();
        objects = std::make_unique<CSkyObjects>();
        objects->Init(&scene.projection, scene.tools(), &scene.view);
        marker.Link(&scene.projection, objects.get());
        marker.Load(scene.sky.dc(), CTargetMarker::kPicture);
        // PictureAt has the half size 10 and the full size 20 written into its search text, so a
        // picture of another size must stop the test here.
        ASSERT_EQ(marker.halfWidth, 10);
        ASSERT_EQ(marker.halfHeight, 10);
        scene.sky.clear();
    }

    // The marker's picture blit at the screen point of (ra, dec), if any.
    bool PictureAt(double ra, double dec) const { return PictureAt(scene.projection.EquatorialToScreen(ra, dec)); }
    bool PictureAt(POINT p) const
    {
        // The picture is centred on the point: for (120, 134) the call sought starts with
        // "BitBlt(110, 124, 20, 20,". The source arguments after it are left unchecked.
        const std::string start = platform::format("BitBlt(%d, %d, 20, 20,", p.x - 10, p.y - 10);
        for (const std::string& call : scene.sky.named("BitBlt"))
            if (call.rfind(start, 0) == 0)
                return true;
        return false;
    }
    // Moves the clock within 15 January 2025 and drops the recorded calls, so a picture drawn at
    // the earlier hour can't satisfy a later PictureAt.
    void SetHour(int hour)
    {
        scene.view.time.localTime = CTime(2025, 1, 15, hour, 0, 0);
        scene.Aim();
        scene.sky.clear();
    }

    sky_scene::Scene scene;
    std::unique_ptr<CSkyObjects> objects;
    CTargetMarker marker;
};

// Rigel, J2000.
constexpr double kRigelRa = (5 + 14 / 60.0 + 32.3 / 3600) * 15 * kProjectionDegToRad;
// The minus sign stands before the whole sum, so the minutes and seconds also count southwards:
// -(8 + 0.2 + 0.0017) is about -8.2017 degrees.
constexpr double kRigelDec = -(8 + 12 / 60.0 + 6 / 3600.0) * kProjectionDegToRad;

TEST_F(TargetMarkerTest, AStarTargetKeepsItsAzimuthButFollowsTheSky)
{
    marker.Set(kRigelRa, kRigelDec, CTargetMarker::kStar, 42);
    double azimuth = 0.0, elevation = 0.0;
    marker.GetAzEl(&azimuth, &elevation);
    const CoordPair then = scene.projection.EquatorialToHorizontal(kRigelRa, kRigelDec);
    EXPECT_EQ(azimuth, then.lon);
    EXPECT_EQ(elevation, then.lat);
    EXPECT_GT(elevation, 0.0);
    marker.Draw(scene.sky.dc(), &scene.projection);
    EXPECT_TRUE(PictureAt(kRigelRa, kRigelDec));

    // In an hour the sky turns about 15 degrees, so the picture has to move to Rigel's new screen
    // point while GetAzEl still gives the 22:00 direction.
    SetHour(23);
    marker.Draw(scene.sky.dc(), &scene.projection);
    EXPECT_TRUE(PictureAt(kRigelRa, kRigelDec));
    marker.GetAzEl(&azimuth, &elevation);
    EXPECT_EQ(azimuth, then.lon);
    EXPECT_EQ(elevation, then.lat);

    marker.Clear();
    scene.sky.clear();
    marker.Draw(scene.sky.dc(), &scene.projection);
    EXPECT_TRUE(scene.sky.named("BitBlt").empty());
}

// A star found in 2025 is still marked on its star fifty years later, when
// precession has carried it 0.7 degree from the place it was found at.
TEST_F(TargetMarkerTest, AStarTargetStaysOnItsStarAcrossTheYears)
{
    // The device root is needed for Load alone and is reset before the first assertion that could
    // leave the test early.
    platform::kernel::set_device_root(PELMORA_BINARY_DIR "/device-root");
    objects->Load(u"\\Program Files\\Tarq Tech.\\Pelmora\\Data");
    platform::kernel::set_device_root({});
    const int rigel = objects->StarFromHR(1713);
    ASSERT_GE(rigel, 0);
    scene.view.zoom = 10.0;
    scene.Aim();
    // The catalogue vector is turned to the scene's date first, so the marker is given the star's
    // place in 2025 rather than its catalogue place.
    const CoordPair found =
        CSkyProjection::VectorToEquatorial(scene.projection.CatalogueToDate(objects->GetStarVector(rigel)));
    marker.Set(found.lon, found.lat, CTargetMarker::kStar, rigel);

    scene.view.time.localTime = CTime(2075, 1, 15, 22, 0, 0);
    const CoordPair later = scene.projection.EquatorialToHorizontal(found.lon, found.lat);
    // Looking at the old coordinates in 2075 keeps both them and the star near the middle of the
    // view, where zoom 10 has to set the two points apart.
    scene.view.viewElevation = later.lat * kProjectionRadToDeg;
    scene.Aim({later.lon * kProjectionRadToDeg, 52.0, 13.0});
    scene.sky.clear();
    marker.Draw(scene.sky.dc(), &scene.projection);
    EXPECT_TRUE(PictureAt(scene.projection.CatalogueVectorToScreen(objects->GetStarVector(rigel))));
    EXPECT_FALSE(PictureAt(found.lon, found.lat)) << "not where it stood in 2025";
}

TEST_F(TargetMarkerTest, AMoonTargetFollowsTheTimeSettings)
{
    double moonRa = 0.0, moonDec = 0.0;
    objects->UpdateMoon(&moonRa, &moonDec);
    marker.Set(moonRa, moonDec, CTargetMarker::kBody, CTargetMarker::kMoonSlot);

    SetHour(23);
    double azimuth = 0.0, elevation = 0.0;
    // No Draw comes between, so GetAzEl by itself has to bring the marker's ra and dec to the
    // Moon's place at 23:00.
    marker.GetAzEl(&azimuth, &elevation);
    double laterRa = 0.0, laterDec = 0.0;
    objects->UpdateMoon(&laterRa, &laterDec);
    // The Moon moves about half a degree an hour against the stars.
    EXPECT_NEAR(laterRa - moonRa, 0.5 * kProjectionDegToRad, 0.3 * kProjectionDegToRad);
    EXPECT_EQ(marker.ra, laterRa);
    EXPECT_EQ(marker.dec, laterDec);
    const CoordPair now = scene.projection.EquatorialToHorizontal(laterRa, laterDec);
    EXPECT_EQ(azimuth, now.lon);
    EXPECT_EQ(elevation, now.lat);
}

TEST_F(TargetMarkerTest, AConstellationTargetDrawsNothing)
{
    marker.Set(kRigelRa, kRigelDec, CTargetMarker::kConstellation, 3);
    EXPECT_TRUE(marker.IsSet());
    marker.Draw(scene.sky.dc(), &scene.projection);
    EXPECT_TRUE(scene.sky.named("BitBlt").empty());
}

} // namespace
