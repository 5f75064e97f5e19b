/*
 * Checks how the sky layer classifies, loads and draws stars and bodies, by comparing recorded
 * drawing calls and pixels read back with values worked out from the same projection. The star
 * tests write a small binary catalogue into a temporary device root, choosing each star's sky
 * place by running the projection backwards from a wanted screen point. The view must therefore be
 * aimed before the catalogue is written, and aiming again later moves the stars on the screen. The
 * layer keeps pointers into the shared scene, so a test changes the view's options and simply
 * draws again. The recorded calls pile up until the scene is cleared between two drawings.
 */
#include "app/sky_objects.h"

#include "app/app_data.h"

#include "app/tests/sky_scene.h"

#include "platform/base/format.h"
#include "platform/testing/host_time_zone.h"
#include "platform/testing/pixel_picture.h"
#include "platform/testing/temp_device_root.h"
#include "sky/julian_date.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::testing::read_pixels;

TEST(StarClassesTest, ColourClassesByBv)
{
    // Each class includes its lower bound: 0.4999 is still column 1 while 0.5 is column 2.
    // Everything below 0.0 falls in column 0 and everything from 1.5 up in column 4.
    const struct {
        double bv;
        int column;
        COLORREF colour;
    } cases[] = {
        {-0.3, 0, RGB(0, 255, 255)},     {-0.0001, 0, RGB(0, 255, 255)}, {0.0, 1, RGB(255, 255, 255)},
        {0.4999, 1, RGB(255, 255, 255)}, {0.5, 2, RGB(255, 255, 0)},     {1.0, 3, RGB(255, 127, 0)},
        {1.4999, 3, RGB(255, 127, 0)},   {1.5, 4, RGB(255, 0, 0)},       {2.5, 4, RGB(255, 0, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CSkyObjects::ColourColumn(c.bv), c.column) << c.bv;
        EXPECT_EQ(CSkyObjects::StarColour(c.bv), c.colour) << c.bv;
    }
}

TEST(StarClassesTest, MagnitudeRowsAndSizeClasses)
{
    // Rows include their upper bound, so 1.0 is row 0 and 1.01 is row 1. The size class has its
    // own bounds and does not run one way: 5 at 0.0, 8 from 0.5 to 2.5, 7 up to 4.0, then 5 again.
    const struct {
        double v;
        int row;
        int sizeClass;
    } cases[] = {
        {-1.46, 0, 5}, {0.0, 0, 5}, {0.5, 0, 8},  {1.0, 0, 8}, {1.01, 1, 8}, {2.0, 1, 8},
        {2.01, 2, 8},  {2.5, 2, 8}, {2.51, 3, 7}, {3.0, 3, 7}, {3.01, 4, 7}, {3.5, 4, 7},
        {3.51, 5, 7},  {4.0, 5, 7}, {4.01, 6, 5}, {4.5, 6, 5}, {4.51, 7, 5}, {9.9, 7, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CSkyObjects::MagnitudeRow(c.v), c.row) << c.v;
        EXPECT_EQ(CSkyObjects::StarSizeClass(c.v), c.sizeClass) << c.v;
    }
}

TEST(SkyObjectsTest, InitialBodies)
{
    auto objects = std::make_unique<CSkyObjects>();
    objects->InitBodies();
    const struct {
        const char16_t* name;
        int radius;
        COLORREF colour;
    } expected[] = {
        {u"Sun", 7, RGB(255, 255, 0)},      {u"Moon", 6, RGB(255, 255, 255)},   {u"Mercury", 2, RGB(255, 255, 0)},
        {u"Venus", 4, RGB(255, 255, 0)},    {u"Mars", 2, RGB(200, 100, 0)},     {u"Jupiter", 4, RGB(255, 255, 150)},
        {u"Saturnus", 2, RGB(255, 255, 0)}, {u"Uranus", 2, RGB(200, 200, 255)}, {u"Neptune", 2, RGB(200, 200, 255)},
        {u"Pluto", 2, RGB(200, 200, 255)},
    };
    // Asserted rather than expected, because the loop below indexes ten bodies.
    ASSERT_EQ(objects->GetBodyCount(), 10);
    for (int i = 0; i < 10; ++i) {
        const CSkyBody& body = objects->GetBody(i);
        EXPECT_EQ(body.name, CString(expected[i].name));
        EXPECT_EQ(body.radius, expected[i].radius) << i;
        EXPECT_EQ(body.colour, expected[i].colour) << i;
        EXPECT_EQ(body.shown, 1);
        // Places stay at 0.0 until an update computes them; the hidden-body test relies on this to
        // recognise a body that was skipped.
        EXPECT_EQ(body.ra, 0.0);
    }
}

// One star of a binary catalogue file.
struct TestStar {
    double v;
    double bv;
    // Shorter numbers are padded with leading blanks, as in "  58", and the reader has to accept
    // them.
    const char16_t* hr; // right-aligned, four characters
    POINT at;           // where on the screen it is placed
};

void AppendDouble(std::string& bytes, double value)
{
    // The bytes are copied as they lie in memory, so the file takes the host's byte order and has
    // no padding between fields.
    char raw[8];
    std::memcpy(raw, &value, 8);
    bytes.append(raw, 8);
}

void AppendText(std::string& bytes, const char16_t* text, int width)
{
    for (int i = 0; i < width; ++i) {
        // At the end of the text the pointer stays on the terminator, so the rest of the field is
        // filled with zeros; a null text gives a field of zeros and a longer one is cut at the
        // width.
        const char16_t c = text && *text ? *text++ : u'\0';
        // Low byte first, two bytes a character: "58" becomes 35 00 38 00 in hexadecimal.
        bytes.push_back(static_cast<char>(c & 0xff));
        bytes.push_back(static_cast<char>(c >> 8));
    }
}

// Gives each test a fresh layer over its own scene and device root, looking up at 30 degrees on a
// fixed evening, with bodies off so that recorded calls come from stars alone.
class SkyObjectsLayerTest : public ::testing::Test {
protected:
    static constexpr const char* kFolder = "Data";

    void SetUp() override
    {
        objects = std::make_unique<CSkyObjects>();
        scene.view.time.localTime = CTime(2025, 1, 15, 22, 0, 0);
        scene.view.time.zoneHours = 1.0;
        scene.view.viewElevation = 30.0;
        scene.view.zoom = 50.0;
        scene.view.planetLayer = false;
        // In order: the faintest magnitude drawn, colours on or off, and sprites instead of discs.
        // The start is coloured discs down to 2.9.
        scene.view.stars = {2.9, 1, 0};
        scene.Aim();
        objects->Init(&scene.projection, scene.tools(), &scene.view);
    }

    // Writes the stars as the data folder's catalogue, each at its screen
    // point, and loads the layer from it.
    void LoadStars(const std::vector<TestStar>& stars)
    {
        // The header is left as zeros; the records follow it directly, in the order given. That
        // order must be brightest first, because drawing stops at the first star beyond the limit.
        std::string bytes(CStarCatalog::kHeaderBytes, '\0');
        for (const TestStar& star : stars) {
            // The catalogue holds J2000.0 places: the point's place of date
            // carried back.
            const CoordPair ofDate = scene.projection.ScreenToEquatorial(star.at);
            // Drawing carries a catalogue place forward to the date, so the opposite step here
            // makes the star come out at its wanted point, to within rounding. Tests therefore ask
            // Projected for the final pixel and do not reuse the wanted one.
            const CoordPair place = CSkyProjection::VectorToEquatorial(
                scene.projection.DateToCatalogue(scene.projection.SphericalToVector(ofDate.lon, ofDate.lat)));
            AppendDouble(bytes, star.v);
            AppendDouble(bytes, place.lon);
            AppendDouble(bytes, place.lat);
            AppendText(bytes, u"Test", CStarTable::kDesignationLength);
            AppendText(bytes, star.hr, CStarTable::kHrLength);
            AppendDouble(bytes, star.bv);
        }
        root.write_file(std::string(kFolder) + "/stars7.dat", bytes);
        root.write_file(std::string(kFolder) + "/star_names.txt", "2491,Sirius\r\n");
        // Loading comes after both files are written; the device path \Data leads to the Data
        // folder under the temporary root.
        objects->Load(u"\\Data");
    }

    // Where the projection puts star i of the table.
    POINT Projected(int i) const { return scene.projection.CatalogueVectorToScreen(objects->GetStarVector(i)); }
    std::string Disc(int i, int radius) const
    {
        const POINT p = Projected(i);
        // Ellipse leaves out its right and bottom edges, so the extra 1 makes the disc 2 * radius
        // + 1 pixels wide and centred on the star. Radius 4 at (40, 80) gives 36, 76, 45, 85,
        // which is 9 pixels.
        return platform::format("Ellipse(%d, %d, %d, %d)", p.x - radius, p.y - radius, p.x + radius + 1,
                                p.y + radius + 1);
    }
    COLORREF PixelAt(POINT p) const { return read_pixels(scene.sky.dc(), p.x, p.y, 1, 1)[0][0]; }

    platform::testing::TempDeviceRoot root;
    sky_scene::Scene scene;
    // Declared last and so destroyed first, while the scene whose projection, tools and view it
    // was given still exists.
    std::unique_ptr<CSkyObjects> objects;
};

// A synthetic five-star catalogue, brightest first.
const std::vector<TestStar> kFiveStars = {
    {-1.46, 0.00, u"2491", {40, 80}}, {0.50, 1.60, u"2061", {90, 80}},  {2.90, -0.20, u"1713", {140, 80}},
    {3.00, 0.70, u"  58", {40, 180}}, {3.50, 1.10, u"2061", {90, 180}},
};

TEST_F(SkyObjectsLayerTest, PassStopsAtTheLimitAndDrawsTheStarAtIt)
{
    LoadStars(kFiveStars);
    ASSERT_EQ(objects->GetStarCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(objects->WasDrawn(i)) << "after loading, star " << i;

    objects->Draw();
    // Radii 4, 3 and 2 by magnitude; the star of V 3.0 is beyond the limit
    // 2.9 and ends the pass, so the last star keeps its flag.
    EXPECT_EQ(scene.sky.named("Ellipse"), (std::vector<std::string>{Disc(0, 4), Disc(1, 3), Disc(2, 2)}));
    EXPECT_TRUE(scene.sky.named("FillRect").empty());
    EXPECT_TRUE(objects->WasDrawn(0));
    EXPECT_TRUE(objects->WasDrawn(2));
    EXPECT_FALSE(objects->WasDrawn(3));
    EXPECT_TRUE(objects->WasDrawn(4));
    // B-V 0.00, 1.60 and -0.20 fall in columns 1, 4 and 0: white, red and cyan.
    EXPECT_EQ(PixelAt(Projected(0)), RGB(255, 255, 255));
    EXPECT_EQ(PixelAt(Projected(1)), RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(Projected(2)), RGB(0, 255, 255));

    // A limit exactly at a star's magnitude draws it; V 3.5 is a 2 x 2
    // square of its class colour.
    scene.ClearSky();
    // Changed in the scene's view without another Init: the layer reads the limit anew at each
    // Draw.
    scene.view.stars.magnitudeLimit = 3.5;
    objects->Draw();
    EXPECT_EQ(scene.sky.named("Ellipse").size(), 4u);
    EXPECT_EQ(scene.sky.named("Ellipse")[3], Disc(3, 2));
    const POINT faint = Projected(4);
    // The square runs from one pixel left of and above the star up to, but not including, one
    // pixel right of and below it. B-V 1.10 is column 3, hence the orange.
    EXPECT_EQ(scene.sky.named("FillRect"),
              (std::vector<std::string>{platform::format("FillRect(%d, %d, %d, %d, %u)", faint.x - 1, faint.y - 1,
                                                         faint.x + 1, faint.y + 1, RGB(255, 127, 0))}));
    // The picture takes in a border one pixel wide, so a square that is too large or shifted fails
    // as well.
    EXPECT_TRUE(platform::testing::pixels_match(
        scene.sky.dc(), faint.x - 2, faint.y - 2,
        platform::testing::PixelPicture({"....", ".oo.", ".oo.", "...."},
                                        {{'.', RGB(0, 0, 0)}, {'o', RGB(255, 127, 0)}})));
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(objects->WasDrawn(i)) << i;
}

TEST_F(SkyObjectsLayerTest, ColourOffDrawsEveryStarWhite)
{
    LoadStars(kFiveStars);
    // The limit of 3.5 takes in all five stars, so both discs and the small square are checked,
    // including star 1, which is red when colours are on.
    scene.view.stars = {3.5, 0, 0};
    objects->Draw();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(PixelAt(Projected(i)), RGB(255, 255, 255)) << "star " << i;
}

// The sprite cells the pass blitted: "x y sourceX sourceY size", one per
// transparent blit (its first of three block transfers).
std::vector<std::string> SpriteCells(const platform::testing::RecordingDC& sky)
{
    std::vector<std::string> cells;
    const std::vector<std::string> blits = sky.named("BitBlt");
    for (std::size_t i = 0; i < blits.size(); i += 3) {
        int x, y, w, h, sx, sy;
        long long rop;
        // A call that does not parse into all seven numbers is left out, so it shows up as a
        // missing cell in the comparison.
        if (std::sscanf(blits[i].c_str(), "BitBlt(%d, %d, %d, %d, %d, %d, %lld)", &x, &y, &w, &h, &sx, &sy, &rop) == 7)
            cells.push_back(platform::format("%d %d %d %d %d", x, y, sx, sy, w));
    }
    return cells;
}

TEST_F(SkyObjectsLayerTest, SpritesComeFromTheColourColumnAndMagnitudeRow)
{
    LoadStars(kFiveStars);
    // Loading took the program's sprite sheet, 5 x 8 cells of 21 pixels.
    ASSERT_EQ(objects->GetSprites().GetCachedWidth(), 105);
    ASSERT_EQ(objects->GetSprites().GetCachedHeight(), 168);
    scene.view.stars = {3.5, 1, 1};
    objects->Draw();
    // Columns by B-V 0.0, 1.6, -0.2, 0.7, 1.1; rows by V -1.46, 0.5, 2.9,
    // 3.0, 3.5; the cell's centre on the star.
    const int sources[5][2] = {{22, 1}, {85, 1}, {1, 64}, {43, 64}, {64, 85}};
    // A source corner is column * 21 + 1 and row * 21 + 1. Star 2, with B-V -0.2 and V 2.9, has
    // column 0 and row 3, which gives 1 and 64; star 4 has column 3 and row 4, which gives 64 and
    // 85.
    std::vector<std::string> expected;
    for (int i = 0; i < 5; ++i)
        expected.push_back(
            platform::format("%d %d %d %d 21", Projected(i).x - 10, Projected(i).y - 10, sources[i][0], sources[i][1]));
    // The order counts too: sprites are drawn in catalogue order, brightest first.
    EXPECT_EQ(SpriteCells(scene.sky), expected);
    EXPECT_TRUE(scene.sky.named("Ellipse").empty());
    // The picture shows on the star; the key colour around it does not.
    EXPECT_NE(PixelAt(Projected(0)), RGB(0, 0, 0));
    EXPECT_EQ(PixelAt({Projected(0).x - 10, Projected(0).y - 10}), RGB(0, 0, 0));

    scene.ClearSky();
    // Without colours each sprite must come from the white column 1, whose source x is 1 * 21 + 1
    // = 22; the rows still follow the magnitude.
    scene.view.stars = {3.5, 0, 1};
    objects->Draw();
    for (const std::string& cell : SpriteCells(scene.sky))
        EXPECT_NE(cell.find(" 22 "), std::string::npos) << cell;
}

TEST_F(SkyObjectsLayerTest, StarsBelowTheHorizonOrBehindAreNotDrawn)
{
    // Looking at the horizon: one star above it, one on the screen below.
    scene.view.viewElevation = 0.0;
    // Needed before LoadStars, which turns screen points into sky places with the current aim. At
    // elevation 0 the horizon crosses the middle of the 268-pixel-high view at y 134, so y 40 is
    // in the sky and y 240 below the horizon.
    scene.Aim();
    LoadStars({{1.0, 0.0, u"   1", {120, 40}}, {1.0, 0.0, u"   2", {120, 240}}});
    objects->Draw();
    EXPECT_EQ(scene.sky.named("Ellipse"), (std::vector<std::string>{Disc(0, 3)}));
    EXPECT_TRUE(objects->WasDrawn(0));
    EXPECT_FALSE(objects->WasDrawn(1));

    // Turned round to the north: both behind the observer.
    scene.ClearSky();
    // The arguments are azimuth, latitude and longitude in degrees. The stars keep the places they
    // were loaded with; only the observer turns.
    scene.Aim({0.0, 52.0, 13.0});
    objects->Draw();
    EXPECT_TRUE(scene.sky.named("Ellipse").empty());
    // The flag was set by the drawing before, so each pass must also clear it for a star it skips.
    EXPECT_FALSE(objects->WasDrawn(0));
}

TEST_F(SkyObjectsLayerTest, HrTableKeepsTheLaterStarAndIgnoresBadNumbers)
{
    LoadStars(kFiveStars);
    EXPECT_EQ(objects->StarFromHR(2491), 0);
    // Stars 1 and 4 both carry 2061, and the later one wins.
    EXPECT_EQ(objects->StarFromHR(2061), 4);
    EXPECT_EQ(objects->StarFromHR(58), 3);
    // A number that no star has gives -1, and so do 0 and 10000, which lie outside what the table
    // covers.
    EXPECT_EQ(objects->StarFromHR(1), -1);
    EXPECT_EQ(objects->StarFromHR(0), -1);
    EXPECT_EQ(objects->StarFromHR(10000), -1);
    EXPECT_EQ(objects->GetStarNames().GetCount(), 1);
}

TEST_F(SkyObjectsLayerTest, TakesWhatTheFrameRegisteredWithTheDataObject)
{
    // Called for the files it writes, which the second layer reads below.
    LoadStars(kFiveStars);
    auto registered = std::make_unique<CSkyObjects>();
    // Has to come before the short forms of Init and Load, which take the projection, the tools
    // and the folder from the data object.
    GetAppData()->SetSkyView(&scene.projection, &scene.drawTools, registered.get());
    GetAppData()->m_dataFolder = u"\\Data";
    registered->Init(&scene.view);
    registered->Load();
    // The data object outlives this test, so its pointers to local objects are taken back before
    // an assertion can return early. The drawing below also shows that the layer keeps what it
    // took.
    GetAppData()->SetSkyView(nullptr, nullptr, nullptr);
    GetAppData()->m_dataFolder.Empty();

    ASSERT_EQ(registered->GetStarCount(), 5);
    registered->Draw();
    EXPECT_EQ(scene.sky.named("Ellipse"), (std::vector<std::string>{Disc(0, 4), Disc(1, 3), Disc(2, 2)}));
}

TEST_F(SkyObjectsLayerTest, MissingFilesLeaveAnEmptyLayer)
{
    objects->Load(u"\\Nowhere");
    EXPECT_EQ(objects->GetStarCount(), 0);
    EXPECT_EQ(objects->GetStarNames().GetCount(), 0);
    objects->Draw();
    // The star layer is still on here, so the silence comes from the empty table.
    EXPECT_TRUE(scene.sky.calls().empty());
}

TEST_F(SkyObjectsLayerTest, BodyTimeIsUniversalTimeWhateverTheHostZone)
{
    // The host's zone rules must not shift the moment: a Central European
    // evening, a Southern summer, and an hour skipped by a European
    // daylight-saving change.
    const struct {
        CTime local;
        // Hours ahead of universal time, subtracted from the local time: 03:15 at 5.5 is 21:45 on
        // the day before, here also in the year before, and 20:00 at -5.0 is 01:00 on the next
        // day.
        double zone;
        int year, month, day, hour, minute;
    } cases[] = {
        {CTime(2025, 1, 15, 22, 0, 0), 1.0, 2025, 1, 15, 21, 0},
        {CTime(2025, 3, 30, 2, 30, 0), 2.0, 2025, 3, 30, 0, 30},
        {CTime(2025, 1, 1, 3, 15, 0), 5.5, 2024, 12, 31, 21, 45},
        {CTime(2024, 12, 31, 20, 0, 0), -5.0, 2025, 1, 1, 1, 0},
    };
    const struct {
        const char* name;
        int julyOffsetMinutes;
    } hostZones[] = {{"UTC", 0}, {"Europe/Berlin", 120}, {"America/New_York", -240}, {"Australia/Sydney", 600}};
    platform::testing::HostTimeZone hostZone;
    for (const auto& host : hostZones) {
        // A zone the host cannot provide ends the whole test as skipped, since going on would not
        // exercise the rules named.
        if (!hostZone.use(host.name, host.julyOffsetMinutes))
            GTEST_SKIP() << "the host has no time zone data for " << host.name << " (tzdata)";
        for (const auto& c : cases) {
            scene.view.time = {c.local, c.zone};
            // The two dates are compared exactly, with no tolerance, so even a rounding difference
            // in the last digit fails.
            EXPECT_EQ(objects->BodyTimeJd(), CJulianDate(c.year, c.month, c.day, c.hour, c.minute, 0.0, 1).jd)
                << host.name << " zone " << c.zone;
        }
    }
}

class SkyBodiesTest : public SkyObjectsLayerTest {
protected:
    void SetUp() override
    {
        // Must run first: it creates the layer and switches the bodies off, which the lines below
        // turn round.
        SkyObjectsLayerTest::SetUp();
        scene.view.starLayer = false;
        scene.view.planetLayer = true;
        // These tests load no data files, so the body table is filled directly.
        objects->InitBodies();
    }
    std::vector<std::string> Names() const { return scene.sky.named("DrawText"); }
};

TEST_F(SkyBodiesTest, BodiesBelowTheHorizonAreNotDrawnAndNamesFollowTheOption)
{
    // 2025-01-15 22:00 at 52 N: the Sun is far below the horizon, the Moon
    // (full two days before) well up in the east.
    objects->UpdateBodies();
    const CSkyBody& sun = objects->GetBody(CPlanetCalculator::kSun);
    const CoordPair sunHorizontal = scene.projection.EquatorialToHorizontal(sun.ra, sun.dec);
    // In radians, about 29 degrees below the horizon.
    ASSERT_LT(sunHorizontal.lat, -0.5);

    // Look straight at where the Sun is: it is on the screen, but under
    // the horizon.
    scene.view.viewElevation = sunHorizontal.lat * kProjectionRadToDeg;
    scene.Aim({sunHorizontal.lon * kProjectionRadToDeg, 52.0, 13.0});
    objects->Draw();
    for (const std::string& name : Names())
        EXPECT_EQ(name.find("\"Sun\""), std::string::npos) << name;
    // The view's centre is (120, 134) and the Sun's radius is 7, so a Sun drawn there would have
    // exactly this box.
    for (const std::string& e : scene.sky.named("Ellipse"))
        EXPECT_NE(e, "Ellipse(113, 127, 127, 141)") << "the Sun at the centre";

    const CSkyBody& moon = objects->GetBody(CPlanetCalculator::kMoon);
    const CoordPair moonHorizontal = scene.projection.EquatorialToHorizontal(moon.ra, moon.dec);
    ASSERT_GT(moonHorizontal.lat, 0.3);
    scene.ClearSky();
    scene.view.viewElevation = moonHorizontal.lat * kProjectionRadToDeg;
    scene.Aim({moonHorizontal.lon * kProjectionRadToDeg, 52.0, 13.0});
    objects->Draw();
    const POINT centre{sky_scene::kBufferWidth / 2, sky_scene::kClientHeight / 2};
    const POINT p = scene.projection.EquatorialToScreen(moon.ra, moon.dec);
    // Aiming through degrees and truncating to pixels may shift the Moon a little from the exact
    // centre.
    EXPECT_LE(std::abs(p.x - centre.x) + std::abs(p.y - centre.y), 2);
    // Bodies, unlike stars, get no extra pixel on the right and bottom: radius 6 makes a box 12
    // wide.
    const std::string ellipse = platform::format("Ellipse(%d, %d, %d, %d)", p.x - 6, p.y - 6, p.x + 6, p.y + 6);
    const std::vector<std::string> ellipses = scene.sky.named("Ellipse");
    // Searched for among all the ellipses, since other bodies may be in view too.
    EXPECT_NE(std::find(ellipses.begin(), ellipses.end(), ellipse), ellipses.end());
    // The name's box starts 10 right of and 6 above the centre and measures 20 by 14; 256 is
    // DT_NOCLIP, which lets longer names run past it.
    const std::string label =
        platform::format("DrawText(\"Moon\", %d, %d, %d, %d, 256)", p.x + 10, p.y - 6, p.x + 30, p.y + 8);
    const std::vector<std::string> names = Names();
    EXPECT_NE(std::find(names.begin(), names.end(), label), names.end());
    EXPECT_EQ(read_pixels(scene.sky.dc(), p.x, p.y, 1, 1)[0][0], RGB(255, 255, 255));

    scene.ClearSky();
    scene.view.planetNames = 0;
    objects->Draw();
    EXPECT_NE(scene.sky.named("Ellipse").size(), 0u);
    EXPECT_TRUE(Names().empty());
}

TEST_F(SkyBodiesTest, HiddenBodiesAreNeitherComputedNorDrawn)
{
    for (int i = 0; i < objects->GetBodyCount(); ++i)
        objects->GetBody(i).shown = 0;
    objects->Draw();
    EXPECT_TRUE(scene.sky.calls().empty());
    // Still the initial value, so drawing did not compute the hidden Moon either.
    EXPECT_EQ(objects->GetBody(CPlanetCalculator::kMoon).ra, 0.0);

    // A marker unlike the initial 0.0, which shows whether the outputs were written at all.
    double ra = -1.0;
    double dec = -1.0;
    // For a hidden Moon the outputs are left alone, so a caller has to set them beforehand.
    objects->UpdateMoon(&ra, &dec);
    EXPECT_EQ(ra, -1.0);
    objects->GetBody(CPlanetCalculator::kMoon).shown = 1;
    objects->UpdateMoon(&ra, &dec);
    EXPECT_EQ(ra, objects->GetBody(CPlanetCalculator::kMoon).ra);
    EXPECT_NE(ra, -1.0);
    // Updating the Moon leaves the other bodies as they were.
    EXPECT_EQ(objects->GetBody(CPlanetCalculator::kSun).ra, 0.0);
}

} // namespace
