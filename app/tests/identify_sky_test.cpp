// Identify in the real sky: the data folder's catalogue drawn for one place
// and time, then a tap on Betelgeuse's projected point.
#include "app/identify.h"
#include "app/sky_objects.h"
#include "app/tests/erfa_sky_places.h"
#include "app/tests/find_test_host.h"
#include "app/tests/sky_scene.h"

#include "platform/kernel/device_storage.h"
#include "platform/testing/message_box_script.h"

#include <gtest/gtest.h>

#include <cmath>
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

    // Where the star of this index is drawn: its catalogue direction at the
    // projection's moment.
    POINT StarPoint(int index) const { return scene.projection.CatalogueVectorToScreen(objects->GetStarVector(index)); }
    // The first body shown within the view, -1 when none is.
    int BodyInView() const
    {
        for (int slot = 0; slot < objects->GetBodyCount(); ++slot) {
            const CSkyBody& body = objects->GetBody(slot);
            const POINT p = scene.projection.EquatorialToScreen(body.ra, body.dec);
            // Above the horizon and in front: the screen point leads back to the body.
            const CoordPair back = scene.projection.ScreenToEquatorial(p);
            const bool inFront = std::fabs(back.lat - body.dec) < 0.02;
            if (body.shown == 1 && inFront && scene.projection.EquatorialToHorizontal(body.ra, body.dec).lat > 0 &&
                p.x > 10 && p.x < 230 && p.y > 10 && p.y < 258)
                return slot;
        }
        return -1;
    }
    static CString Coordinates(const CObjectInfo& info)
    {
        return info.raText + info.decText + info.azText + info.elText;
    }

    sky_scene::Scene scene;
    std::unique_ptr<CSkyObjects> objects;
    find_test::StubFindHost host{scene.projection};
};

TEST_F(IdentifySkyTest, ATapOnBetelgeuseShowsItsNamesAndMarksIt)
{
    objects->Draw();
    const int index = objects->StarFromHR(2061);
    ASSERT_GE(index, 0);
    ASSERT_TRUE(objects->WasDrawn(index));
    const POINT p = StarPoint(index);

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

TEST_F(IdentifySkyTest, TextsOfAStarABodyAndAPointAreThePopupsLinesInOnePiece)
{
    objects->Draw();
    CSkyFinder finder(objects.get(), &scene.projection, nullptr, &host);
    const int star = objects->StarFromHR(2061);
    const int body = BodyInView();
    ASSERT_GE(body, 0);
    CObjectInfo starInfo;
    CObjectInfo bodyInfo;
    CObjectInfo pointInfo;
    finder.DescribeStar(star, starInfo);
    finder.DescribeBody(body, bodyInfo);
    finder.DescribePoint(30, 40, pointInfo);
    const struct {
        CString text;
        CString expected;
    } cases[] = {
        {finder.StarText(star),
         starInfo.title + starInfo.designationLine + starInfo.numbersLine + Coordinates(starInfo)},
        {finder.BodyText(body), objects->GetBody(body).name + u"\n" + Coordinates(bodyInfo)},
        {finder.PointText(30, 40), Coordinates(pointInfo)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        EXPECT_EQ(c.text, c.expected);
    }
    // One text whole, as the user reads it.
    EXPECT_EQ(
        std::u16string(finder.StarText(star).view()),
        u"Betelgeuse\n\x03b1 (Alp ) \nHR 2061, V 0.50, B-V 1.85\nRa  5h 55m Dec  7g 24m \nAz 172g  9m El 45g 10m");
}

TEST_F(IdentifySkyTest, IdentifyToMessageBoxShowsTheTextAndLeavesTheTarget)
{
    objects->Draw();
    CSkyFinder finder(objects.get(), &scene.projection, nullptr, &host);
    const int star = objects->StarFromHR(2061);
    const POINT p = StarPoint(star);
    host.planetsOn = true;
    const int body = BodyInView();
    ASSERT_GE(body, 0);
    const CSkyBody& shownBody = objects->GetBody(body);
    const POINT b = scene.projection.EquatorialToScreen(shownBody.ra, shownBody.dec);
    host.SetTarget(1.0, 0.5, CSkyFinder::kKindStar, 7); // marked before

    platform::testing::MessageBoxScript boxes;
    const UINT style = MB_OK | MB_ICONINFORMATION;
    boxes.expect({std::u16string(finder.StarText(star).view()), std::nullopt, style});
    finder.IdentifyToMessageBox(p.x + 1, p.y);
    boxes.expect({std::u16string(finder.BodyText(body).view()), std::nullopt, style});
    finder.IdentifyToMessageBox(b.x, b.y + 1);
    EXPECT_EQ(host.redraws, 2);

    host.starLimit = -2.0;
    host.planetsOn = false;
    boxes.expect({std::u16string(finder.PointText(p.x, p.y).view()), std::nullopt, style});
    finder.IdentifyToMessageBox(p.x, p.y);
    EXPECT_EQ(host.redraws, 2) << "nothing found, nothing redrawn";

    EXPECT_FALSE(host.shown.has_value()) << "no popup";
    ASSERT_TRUE(host.target.has_value());
    EXPECT_EQ(host.target->index, 7);
}

TEST_F(IdentifySkyTest, StarVectorPartsAreTheStarsVector)
{
    const int star = objects->StarFromHR(2061);
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    objects->GetStarVectorParts(star, &x, &y, &z);
    const Vec3 v = objects->GetStarVector(star);
    EXPECT_EQ(x, v.x);
    EXPECT_EQ(y, v.y);
    EXPECT_EQ(z, v.z);
}

// Three quarters of a century from the catalogue's epoch the stars stand about a degree
// from their J2000.0 places: at zoom 10 (a pick radius of 0.57 degree) a tap
// finds Betelgeuse where it is drawn, not at its catalogue place, the target
// and the view turned to it are its place of date (ERFA's to a few
// hundredths of a degree), and the texts keep the catalogue's coordinates.
TEST_F(IdentifySkyTest, TheStarIsFoundMarkedAndTurnedToWhereItStandsAtTheDate)
{
    const int index = objects->StarFromHR(2061);
    ASSERT_GE(index, 0);
    CStarTable* table = objects->GetStars();
    table->SetCursor(index);
    double v = 0.0;
    double ra = 0.0;
    double dec = 0.0;
    table->GetCoords(&v, &ra, &dec);
    const double jd = erfa_sky::UniversalJd(2075, 1, 15, 22, 0, 0, 1.0);
    const erfa_sky::Horizontal place = erfa_sky::StarPlace(ra, dec, jd, {52.0, 13.0});

    scene.view.time = {CTime(2075, 1, 15, 22, 0, 0), 1.0};
    scene.view.zoom = 10.0;
    scene.view.viewElevation = place.elevation * kProjectionRadToDeg;
    scene.Aim({place.azimuth * kProjectionRadToDeg, 52.0, 13.0});
    host.zoom = 10.0;
    host.latitude = 52.0;
    host.longitude = 13.0;
    host.zone = 1.0;
    host.time = scene.view.time.localTime;
    objects->Draw();
    ASSERT_TRUE(objects->WasDrawn(index));

    CSkyFinder finder(objects.get(), &scene.projection, nullptr, &host);
    const POINT catalogue = scene.projection.EquatorialToScreen(ra, dec);
    finder.OnTap(catalogue.x, catalogue.y);
    EXPECT_EQ(host.shown->type, CObjectInfo::kPoint) << "nothing at the J2000.0 place";

    const POINT drawn = scene.projection.CatalogueVectorToScreen(objects->GetStarVector(index));
    finder.OnTap(drawn.x, drawn.y);
    ASSERT_EQ(host.shown->type, CObjectInfo::kStar);
    EXPECT_EQ(host.shown->title, CString(u"Betelgeuse\n"));
    EXPECT_EQ(host.shown->raText, CString(u"Ra  5h 55m "));
    EXPECT_EQ(host.shown->decText, CString(u"Dec  7g 24m \n"));
    ASSERT_TRUE(host.target.has_value());
    const CoordPair marked = scene.projection.EquatorialToHorizontal(host.target->ra, host.target->dec);
    EXPECT_NEAR(marked.lon, place.azimuth, 0.03 * kProjectionDegToRad);
    EXPECT_NEAR(marked.lat, place.elevation, 0.03 * kProjectionDegToRad);

    // Find star turns the view to it.
    host.dialogChoice = 2061;
    host.viewAz = 0.0;
    host.viewEl = 0.0;
    finder.FindStar();
    EXPECT_NEAR(host.viewAz, place.azimuth * kProjectionRadToDeg, 0.03);
    EXPECT_NEAR(host.viewEl, place.elevation * kProjectionRadToDeg, 0.03);
}

} // namespace
