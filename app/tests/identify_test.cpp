/*
 * Checks how a tapped or searched object is described, picked and brought into view, working from
 * angles and directions instead of a drawn sky. The angle texts and the hit search are tested on
 * their own, the search against a fake sky whose vectors the tests choose. The finder tests drive
 * CSkyFinder through a stub host that records the target, view, time and redraws, while a script
 * answers the message boxes, each queued before the call that opens it. The planet tests refresh
 * the shared projection from the host before they read elevations from it.
 */
#include "app/angle_format.h"
#include "app/identify.h"
#include "app/sky_hit_test.h"
#include "app/sky_objects.h"
#include "app/tests/find_test_host.h"

#include "platform/testing/message_box_script.h"
#include "platform/testing/virtual_clock.h"
#include "platform/user/message_box.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

// The divisor is 12 / pi, the hours in one radian, so 5h 55m 10s becomes 5.9194 hours and then
// about 1.5497 radians.
double Hms(int h, int m, int s) { return (h + m / 60.0 + s / 3600.0) / 3.8197186342056018; }
// The sign is a separate argument because a whole-degree part of 0 cannot carry one: Dms(-1, 0,
// 18) is -0.3 degrees, about -0.0052 radians.
double Dms(int sign, int d, int m) { return sign * (d + m / 60.0) * kRadiansPerDegree; }

TEST(AngleFormat, TruncatesNeverRoundsAndKeepsTheSignOfSmallAngles)
{
    // The inputs sit just under a carry: with style 0, 23h 59m 50s must drop its 50 seconds, where
    // rounding would give 24h 0m. The 18-minute pair has zero whole degrees, so a minus sign taken
    // from the integer part would be lost.
    const struct {
        CString text;
        const char16_t* expected;
    } cases[] = {
        {FormatRA(Hms(23, 59, 50), 0), u"23h 59m"},
        {FormatRA(Hms(23, 59, 50), 1), u"23h 59m 50.0s"},
        {FormatRA(Hms(5, 55, 10), 0), u" 5h 55m"},
        {FormatAngle(Dms(1, 359, 59), 0), u"359g 59m"},
        {FormatSignedAngle(Dms(-1, 0, 18), 0), u"-0g 18m"},
        {FormatSignedAngle(Dms(1, 0, 18), 0), u" 0g 18m"},
        {FormatSignedAngle(Dms(-1, 12, 30), 0), u"-12g 30m"},
        {FormatSignedAngle(Dms(1, 7, 24), 0), u" 7g 24m"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::u16string(static_cast<const WCHAR*>(c.text)), c.expected);

    // The arguments are right ascension, declination, azimuth and elevation in radians. The line
    // break belongs to the declination text, so the four strings joined in order make two lines.
    CObjectInfo info;
    CSkyFinder::FormatCoordinates(Hms(23, 59, 50), Dms(-1, 0, 18), Dms(1, 90, 0), Dms(1, 45, 0), info);
    EXPECT_EQ(info.raText, CString(u"Ra 23h 59m "));
    EXPECT_EQ(info.decText, CString(u"Dec -0g 18m \n"));
    EXPECT_EQ(info.azText, CString(u"Az 90g  0m "));
    EXPECT_EQ(info.elText, CString(u"El 45g  0m"));
}

// Bodies and stars at directions the test chooses.
class FakeSky final : public CHitTestSky {
public:
    // The hit search expects these entries sorted by ascending magnitude, and the fake does not
    // sort them, so a test has to list the brightest first.
    struct Star {
        Vec3 v;
        double magnitude;
        bool drawn;
    };
    int BodyCount() const override { return static_cast<int>(bodies.size()); }
    bool BodyShown(int) const override { return true; }
    Vec3 BodyVector(int slot) const override { return bodies[static_cast<std::size_t>(slot)]; }
    int StarCount() const override { return static_cast<int>(stars.size()); }
    bool StarDrawn(int i) const override { return stars[static_cast<std::size_t>(i)].drawn; }
    double StarMagnitude(int i) const override { return stars[static_cast<std::size_t>(i)].magnitude; }
    Vec3 StarVector(int i) const override { return stars[static_cast<std::size_t>(i)].v; }
    std::vector<Vec3> bodies;
    std::vector<Star> stars;
};

// A unit vector in the x-y plane, so the angle between two results is simply the difference of
// their arguments: Towards(1.5) and Towards(3.0) are 1.5 degrees apart.
Vec3 Towards(double degreesFromX)
{
    const double a = degreesFromX * kRadiansPerDegree;
    return Vec3{std::cos(a), std::sin(a), 0.0};
}

TEST(SkyHitTest, BodiesWinAndFaintOrUndrawnStarsAreIgnored)
{
    // Zoom 20: a tolerance of 0.02, about 1.15 degrees.
    const double tolerance = 20 * 0.1 * 0.01;
    EXPECT_DOUBLE_EQ(tolerance, 0.02);
    FakeSky sky;
    // Seen from 0 degrees with a reach of 1.15, the stars at 0.1 and 0.05 and the body at 1.0
    // qualify; the star at 3.0 and the body at 5.0 do not.
    sky.stars = {{Towards(0.1), 0.5, true}, {Towards(0.05), 1.0, true}, {Towards(3.0), 2.0, true}};
    sky.bodies = {Towards(5.0), Towards(1.0)};
    SkyHit hit;
    ASSERT_TRUE(HitTestSky(sky, Towards(0.0), 6.0, tolerance, true, true, &hit));
    EXPECT_TRUE(hit.isBody);
    EXPECT_EQ(hit.index, 1); // a planet 1 degree off beats a brighter star on the spot

    // The two flags before the result switch the search for bodies and for stars. With bodies off,
    // the star at 0.05 degrees wins over the brighter one at 0.1, so distance decides between
    // stars.
    ASSERT_TRUE(HitTestSky(sky, Towards(0.0), 6.0, tolerance, false, true, &hit));
    EXPECT_FALSE(hit.isBody);
    EXPECT_EQ(hit.index, 1); // the nearer star

    // Hiding the nearer star must hand the hit to the next one in reach, not end the search.
    sky.stars[1].drawn = false;
    ASSERT_TRUE(HitTestSky(sky, Towards(0.0), 6.0, tolerance, false, true, &hit));
    EXPECT_EQ(hit.index, 0);

    // The list is brightest first: the search stops at the first star past
    // the limit.
    EXPECT_FALSE(HitTestSky(sky, Towards(3.0), 1.5, tolerance, false, true, &hit));
    // The limit is inclusive: a star of magnitude 2.0 is still found with a limit of exactly 2.0.
    EXPECT_TRUE(HitTestSky(sky, Towards(3.0), 2.0, tolerance, false, true, &hit));
    EXPECT_FALSE(HitTestSky(sky, Towards(1.5), 6.0, tolerance, false, true, &hit)); // 1.4 degrees from all
    EXPECT_FALSE(HitTestSky(sky, Towards(0.0), 6.0, tolerance, false, false, &hit));
}

class FindTest : public ::testing::Test {
protected:
    FindTest()
    {
        // The scale and centre are set before the host updates the projection, so every test
        // starts with a usable mapping.
        projection.SetScreen(120.0, POINT{120, 135});
        host.UpdateProjection();
    }
    platform::testing::VirtualClock clock_;
    platform::testing::MessageBoxScript boxes_;
    // Declared ahead of host and finder because both are constructed with a reference or pointer
    // to it, and members are built in declaration order.
    CSkyProjection projection;
    find_test::StubFindHost host{projection};
    CSkyFinder finder{nullptr, &projection, nullptr, &host};
};

TEST_F(FindTest, BestTimeIsAnOffsetWithinHalfADayAndTheTimeIsPutBack)
{
    const CTime start = host.time;
    // An object on the meridian now culminates now; one 4 hours east of it
    // (larger RA) culminates about 4 hours later; one 4 hours west (20 hours
    // ahead) is applied as about 4 hours back.
    host.latitude = 45.0;
    host.UpdateProjection();
    const double lst = projection.LocalSiderealAngle(start, host.zone, 0.0);
    for (const double hoursEast : {0.0, 4.0, -4.0}) {
        // fmod keeps the sign of its first operand, so two full turns are added first; otherwise
        // an object 60 degrees west of a small sidereal angle would get a negative right
        // ascension.
        double ra = std::fmod(lst + hoursEast * 15.0 * kRadiansPerDegree + 4 * M_PI, 2 * M_PI);
        double dec = 10.0 * kRadiansPerDegree;
        double best = 0.0;
        const double offset = finder.FindBestTime(ra, dec, &best, CSkyFinder::kKindStar, 0);
        // Sidereal hours run 0.99727 solar hours; 20 hours ahead becomes
        // about 4 hours back.
        const double solarAhead = (hoursEast < 0 ? 24.0 + hoursEast : hoursEast) * 0.99727;
        // For 4 hours west, 20 * 0.99727 is 19.95 solar hours ahead, which is past 12 and so
        // becomes -4.05. The match is allowed two minutes of error.
        EXPECT_NEAR(offset, solarAhead > 12 ? solarAhead - 24.0 : solarAhead, 2.0 / 60.0) << hoursEast;
        // Culmination height is 90 - |latitude - declination|: 90 - |45 - 10| gives 55 degrees.
        EXPECT_NEAR(best, (90.0 - 35.0) * kRadiansPerDegree, 0.01);
        EXPECT_EQ(host.time, start);
    }
    // Never rising at this latitude: no offset.
    double ra = 1.0;
    double dec = -60.0 * kRadiansPerDegree;
    double best = -1.0;
    // The highest point here is 90 - |45 + 60| = -15 degrees. The best elevation is left as passed
    // in, so the -1 set above must survive.
    EXPECT_EQ(finder.FindBestTime(ra, dec, &best, CSkyFinder::kKindStar, 0), 0.0);
    EXPECT_EQ(best, -1.0);
    EXPECT_EQ(host.time, start);
}

TEST_F(FindTest, AnObjectThatNeverRisesIsOfferedTheOtherHemisphere)
{
    // Declination -30 at latitude 60 culminates at exactly 0 degrees, and touching the horizon
    // does not count as rising; one degree further north does.
    EXPECT_FALSE(CSkyFinder::CanRise(-30.0, 60.0));
    EXPECT_TRUE(CSkyFinder::CanRise(-29.0, 60.0));
    EXPECT_TRUE(CSkyFinder::CanRise(80.0, 20.0));   // circumpolar in the north
    EXPECT_TRUE(CSkyFinder::CanRise(-70.0, -50.0)); // signs counted
    EXPECT_FALSE(CSkyFinder::CanRise(70.0, -30.0));

    host.latitude = 60.0;
    const CTime start = host.time;
    boxes_.expect({u"Doesn't rise.\nAdjust latitude and time?", std::nullopt, MB_YESNO | MB_ICONINFORMATION, IDNO});
    // Declining must return false and leave latitude, time and view as they were.
    EXPECT_FALSE(finder.OfferTimeAdjust(1.0, -30.0 * kRadiansPerDegree, 60.0, CSkyFinder::kKindStar, 0));
    EXPECT_EQ(host.latitude, 60.0);
    EXPECT_EQ(host.time, start);
    EXPECT_EQ(host.viewTurns, 0);

    boxes_.expect({u"Doesn't rise.\nAdjust latitude and time?", std::nullopt, MB_YESNO | MB_ICONINFORMATION, IDYES});
    EXPECT_TRUE(finder.OfferTimeAdjust(1.0, -30.0 * kRadiansPerDegree, 60.0, CSkyFinder::kKindStar, 0));
    // Accepting mirrors the latitude. At -60 the object culminates at 90 - |-60 + 30| = 60
    // degrees.
    EXPECT_EQ(host.latitude, -60.0);
    EXPECT_EQ(host.viewTurns, 1);
    EXPECT_GT(host.viewEl, 0.0); // now above the horizon

    // Below the horizon but rising: the time alone.
    host.latitude = 45.0;
    // At latitude 45 the same declination reaches 15 degrees, so the other question is asked and
    // the latitude must stay put.
    boxes_.expect({u"Below the horisont.\nAdjust time?", std::nullopt, MB_YESNO | MB_ICONINFORMATION, IDYES});
    EXPECT_TRUE(finder.OfferTimeAdjust(1.0, -30.0 * kRadiansPerDegree, 45.0, CSkyFinder::kKindStar, 0));
    EXPECT_EQ(host.latitude, 45.0);
}

TEST_F(FindTest, FindCommandsReportNotFoundAndIgnoreNoNumber)
{
    // This finder has a null objects pointer, so these numbers have to be turned down without a
    // catalogue lookup.
    host.dialogOk = true;
    host.dialogChoice = -1;
    boxes_.expect({u"Not Found", std::nullopt, MB_OK, IDOK});
    finder.FindStar();
    host.dialogChoice = 10000;
    boxes_.expect({u"Not Found", std::nullopt, MB_OK, IDOK});
    finder.FindStar();
    host.dialogChoice = 0; // no number: nothing at all
    finder.FindStar();
    // The choice is one that would report Not Found if it were read, so the absence of a scripted
    // box shows that cancelling comes first.
    host.dialogOk = false;
    host.dialogChoice = 10000; // cancelled
    finder.FindStar();
    finder.FindPlanet();
    EXPECT_EQ(host.redraws, 0);
    EXPECT_FALSE(host.shown.has_value());
}

} // namespace

namespace {

// Adds real sky objects and a second finder that uses them; the inherited finder still has none.
class FindPlanetTest : public FindTest {
protected:
    FindPlanetTest()
    {
        // The view starts at the host's time, and the host is given the same view, so the finder
        // and Fresh begin from one moment.
        view.time.localTime = host.time;
        host.skyView = &view;
        objects.Init(&projection, nullptr, &view);
    }
    // Where the body stands at the Time settings' moment, from a layer of
    // its own.
    CSkyBody Fresh(int slot)
    {
        // A new layer for each call keeps objects untouched, so the finder under test cannot
        // profit from positions computed here. Returning the body by value lets it outlive the
        // layer.
        CSkyObjects fresh;
        fresh.Init(&projection, nullptr, &view);
        fresh.UpdateBodies();
        return fresh.GetBody(slot);
    }
    CSkyViewValues view;
    CSkyObjects objects;
    CSkyFinder planetFinder{&objects, &projection, nullptr, &host};
};

TEST_F(FindPlanetTest, WithThePlanetLayerOffTheBodyIsFoundWhereItIsNow)
{
    host.planetsOn = false;
    host.latitude = 50.0;
    // Never drawn: no position computed yet. Try each body until one is up
    // (at 21:00 UT in December some planet is above the horizon at 50 N).
    int slot = -1;
    for (int s = 2; s < objects.GetBodyCount() && slot < 0; ++s) {
        host.UpdateProjection();
        const CSkyBody body = Fresh(s);
        // The margin of 0.05 radians, about 2.9 degrees, keeps the chosen body clear of the
        // horizon, so no question about adjusting the time is expected.
        if (projection.EquatorialToHorizontal(body.ra, body.dec).lat > 0.05)
            slot = s;
    }
    ASSERT_GE(slot, 0);
    host.dialogChoice = slot;
    planetFinder.FindPlanet();
    ASSERT_TRUE(host.target.has_value());
    const CSkyBody now = Fresh(slot);
    EXPECT_EQ(host.target->kind, CSkyFinder::kKindBody);
    EXPECT_DOUBLE_EQ(host.target->ra, now.ra);
    EXPECT_DOUBLE_EQ(host.target->dec, now.dec);
    // The layer was switched off above, so finding the body must have turned it on.
    EXPECT_TRUE(host.planetsOn);
    EXPECT_GT(host.viewEl, 0.0);
    EXPECT_EQ(host.redraws, 1);
}

TEST_F(FindPlanetTest, AfterAMoveOfTheTimeTheBodyIsMarkedAtItsNewPlace)
{
    host.latitude = 50.0;
    int slot = -1;
    for (int s = 2; s < objects.GetBodyCount() && slot < 0; ++s) {
        host.UpdateProjection();
        const CSkyBody body = Fresh(s);
        // More than 0.2 radians, about 11.5 degrees, below the horizon, so the finder has to offer
        // a time change.
        if (projection.EquatorialToHorizontal(body.ra, body.dec).lat < -0.2)
            slot = s;
    }
    ASSERT_GE(slot, 0);
    host.dialogChoice = slot;
    const CTime start = host.time;
    boxes_.expect({u"Below the horisont.\nAdjust time?", std::nullopt, MB_YESNO | MB_ICONINFORMATION, IDYES});
    planetFinder.FindPlanet();
    ASSERT_TRUE(host.target.has_value());
    EXPECT_NE(host.time.GetTime(), start.GetTime());
    // The projection is brought to the moved time before the comparison. A target kept from before
    // the move would differ, since a body's coordinates change with time.
    host.UpdateProjection();
    const CSkyBody moved = Fresh(slot);
    EXPECT_DOUBLE_EQ(host.target->ra, moved.ra);
    EXPECT_DOUBLE_EQ(host.target->dec, moved.dec);
    EXPECT_GT(projection.EquatorialToHorizontal(moved.ra, moved.dec).lat, 0.0);
    ASSERT_TRUE(host.shown.has_value());
    CObjectInfo expected;
    planetFinder.DescribeBody(slot, expected);
    // The popup text has to describe the new place too, not just the target mark.
    EXPECT_EQ(host.shown->raText, expected.raText);
}

} // namespace
