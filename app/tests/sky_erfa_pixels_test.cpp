// Every star and body lands on the pixel where the observer sees it: the
// sky layer's stars and bodies at zoom 10, for places and dates from 1950 to
// 2050 and clocks in zones of whole, half and three-quarter hours, against
// the pixel ERFA's place gives when projected and truncated the same way
// (app/tests/erfa_sky_places.h). Checked twice: the pixel the projection
// gives for what the layer draws, and the centre of the disc read back from
// a headless render.
//
// What is left between them is the sky model's own error (the abridged
// series, the fixed obliquity, mean places without nutation, geometric
// places) and truncation to whole pixels, which can put two places a
// fraction of a pixel apart on neighbouring pixels. Bounds: 1.5 px for
// stars, 2.5 px for the Sun, the Moon and the planets. Pluto, which ERFA
// has no ephemeris for, is checked in the sky model's tests.
#include "app/sky_objects.h"
#include "app/tests/erfa_sky_places.h"
#include "app/tests/sky_scene.h"

#include "platform/kernel/device_storage.h"
#include "platform/testing/pixel_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::testing::read_pixels;

constexpr double kZoom = 10.0;
constexpr double kRadToDeg = 57.29577951308232;
constexpr double kStarBound = 1.5;
constexpr double kBodyBound = 2.5;
// The brightest stars, drawn as discs.
constexpr double kStarLimit = 2.0;
int StarRadius(double v) { return v <= 0.0 ? 4 : v < 2.0 ? 3 : 2; }

struct PlaceAndTime {
    const char* name;
    erfa_sky::Observer observer;
    int year, month, day, hour, minute;
    double zoneHours;
};

const PlaceAndTime kCases[] = {
    {"Berlin", {52.52, 13.40}, 1950, 3, 21, 21, 0, 1.0},
    {"Delhi", {28.61, 77.21}, 1962, 11, 5, 4, 30, 5.5},
    {"Adelaide", {-34.93, 138.60}, 1975, 7, 14, 23, 15, 9.5},
    {"Marquesas", {-9.0, -139.5}, 1988, 1, 2, 20, 0, -9.5},
    {"Quito", {-0.18, -78.47}, 1999, 8, 11, 3, 0, -5.0},
    {"Reykjavik", {64.15, -21.94}, 2008, 2, 14, 18, 45, 0.0},
    {"Honolulu", {21.31, -157.86}, 2017, 9, 30, 22, 10, -10.0},
    {"Kathmandu", {27.70, 85.30}, 2026, 12, 19, 5, 15, 5.75},
    {"Tromso", {69.65, 18.96}, 2038, 12, 1, 12, 0, 1.0},
    {"Auckland", {-36.85, 174.76}, 2050, 6, 20, 2, 0, 12.0},
};

struct Errors {
    std::vector<double> values;
    void Add(double e) { values.push_back(e); }
    double Largest() const { return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end()); }
    double Median() const
    {
        if (values.empty())
            return 0.0;
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        return n % 2 != 0 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
    }
    std::string Text() const
    {
        char text[96];
        std::snprintf(text, sizeof text, "largest %.3f px, median %.3f px over %zu", Largest(), Median(),
                      values.size());
        return text;
    }
};

double Distance(double x1, double y1, double x2, double y2) { return std::hypot(x1 - x2, y1 - y2); }

// The centre of the disc of `colour` nearest to `near`: the mean of the
// connected pixels of the colour, with the disc's box as given. Nothing when
// no such disc lies within reach or it touches another.
std::optional<std::pair<double, double>> DiscCentre(HDC dc, POINT near, COLORREF colour, int boxSize)
{
    constexpr int kReach = 14;
    const int left = std::max(0, static_cast<int>(near.x) - kReach);
    const int top = std::max(0, static_cast<int>(near.y) - kReach);
    const int right = std::min(sky_scene::kBufferWidth, static_cast<int>(near.x) + kReach + 1);
    const int bottom = std::min(sky_scene::kClientHeight, static_cast<int>(near.y) + kReach + 1);
    const int width = right - left;
    const int height = bottom - top;
    if (width <= 0 || height <= 0)
        return std::nullopt;
    const auto pixels = read_pixels(dc, left, top, width, height);
    std::vector<int> component(static_cast<std::size_t>(width * height), -1);
    std::optional<std::pair<double, double>> best;
    double bestDistance = 1e9;
    int label = 0;
    for (int y0 = 0; y0 < height; ++y0) {
        for (int x0 = 0; x0 < width; ++x0) {
            if (pixels[y0][x0] != colour || component[static_cast<std::size_t>(y0 * width + x0)] >= 0)
                continue;
            // Flood the component from here.
            std::vector<std::pair<int, int>> stack{{x0, y0}};
            component[static_cast<std::size_t>(y0 * width + x0)] = label;
            double sumX = 0.0, sumY = 0.0, nearest = 1e9;
            int count = 0, minX = x0, maxX = x0, minY = y0, maxY = y0;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                sumX += x + left;
                sumY += y + top;
                ++count;
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
                nearest = std::min(nearest, Distance(x + left, y + top, near.x, near.y));
                const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (const auto& step : steps) {
                    const int nx = x + step[0], ny = y + step[1];
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height || pixels[ny][nx] != colour)
                        continue;
                    int& mark = component[static_cast<std::size_t>(ny * width + nx)];
                    if (mark < 0) {
                        mark = label;
                        stack.push_back({nx, ny});
                    }
                }
            }
            ++label;
            const bool wholeDisc = maxX - minX + 1 == boxSize && maxY - minY + 1 == boxSize;
            if (wholeDisc && nearest < bestDistance) {
                bestDistance = nearest;
                best = std::make_pair(sumX / count, sumY / count);
            }
        }
    }
    return best;
}

class SkyErfaPixelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::kernel::set_device_root(PELMORA_BINARY_DIR "/device-root");
        scene.view.zoom = kZoom;
        scene.view.gridLayer = false;
        scene.view.planetNames = 0;
        scene.view.stars = {kStarLimit, 0, 0}; // every disc white
        objects = std::make_unique<CSkyObjects>();
        objects->Init(&scene.projection, scene.tools(), &scene.view);
        objects->Load(u"\\Program Files\\Tarq Tech.\\Pelmora\\Data");
    }
    void TearDown() override { platform::kernel::set_device_root({}); }

    // The sky view at the case's moment moved by `hours`, looking a little
    // beside `place`, so that it lands off the centre.
    erfa_sky::ViewFrame Aim(const PlaceAndTime& c, double hours, const erfa_sky::Horizontal& place)
    {
        const double elevation = place.elevation * kRadToDeg;
        const double viewElevation = elevation > 45.0 ? elevation - 3.0 : elevation + 3.0;
        double viewAzimuth = place.azimuth * kRadToDeg - 4.0;
        if (viewAzimuth < 0.0)
            viewAzimuth += 360.0;
        const CTime local = CTime(c.year, c.month, c.day, c.hour, c.minute, 0) +
                            CTimeSpan(static_cast<LONGLONG>(std::llround(hours * 3600.0)));
        scene.view.time = {local, c.zoneHours};
        scene.view.viewElevation = viewElevation;
        scene.Aim({viewAzimuth, c.observer.latitudeDeg, c.observer.longitudeDeg});
        return {viewAzimuth, viewElevation, Scale(), sky_scene::kBufferWidth / 2, sky_scene::kClientHeight / 2};
    }
    // Pixels per unit of the view plane, as the redraw sets it.
    static double Scale() { return sky_scene::kClientHeight / (2.0 * std::sin(kZoom * kProjectionDegToRad)); }
    double Jd(const PlaceAndTime& c, double hours) const
    {
        return erfa_sky::UniversalJd(c.year, c.month, c.day, c.hour, c.minute, 0, c.zoneHours) + hours / 24.0;
    }
    void Render()
    {
        scene.ClearSky();
        objects->Draw();
    }

    sky_scene::Scene scene;
    std::unique_ptr<CSkyObjects> objects;
};

TEST_F(SkyErfaPixelsTest, StarsLandWhereErfaPutsThem)
{
    CStarTable* stars = objects->GetStars();
    ASSERT_NE(stars, nullptr);
    scene.view.planetLayer = false;
    Errors projected;
    Errors untruncated;
    Errors rendered;
    int unread = 0;
    for (const PlaceAndTime& c : kCases) {
        // The case's moment, for the render too, and three more through the day.
        for (double hours : {0.0, 6.0, 12.0, 18.0}) {
            for (int i = 0; i < objects->GetStarCount(); ++i) {
                stars->SetCursor(i);
                double v = 0.0, ra = 0.0, dec = 0.0;
                stars->GetCoords(&v, &ra, &dec);
                if (v > kStarLimit)
                    break;
                const erfa_sky::Horizontal place = erfa_sky::StarPlace(ra, dec, Jd(c, hours), c.observer);
                if (place.elevation < 3.0 / kRadToDeg)
                    continue;
                SCOPED_TRACE(std::string(c.name) + " +" + std::to_string(hours) + "h star " + std::to_string(i));
                const erfa_sky::Pixel expected = erfa_sky::ToPixel(place, Aim(c, hours, place));
                ASSERT_TRUE(expected.inFront);

                Vec3 view{}, horizontal{};
                const POINT p = scene.projection.CatalogueVectorToScreen(objects->GetStarVector(i), &view, &horizontal);
                ASSERT_TRUE(scene.projection.IsVisible(view, horizontal));
                projected.Add(Distance(p.x, p.y, expected.x, expected.y));
                untruncated.Add(Distance(view.y * Scale(), view.z * Scale(), expected.right, expected.up));
                if (hours != 0.0)
                    continue;

                Render();
                ASSERT_TRUE(objects->WasDrawn(i));
                const auto centre = DiscCentre(scene.sky.dc(), POINT{expected.x, expected.y}, RGB(255, 255, 255),
                                               2 * StarRadius(v) + 1);
                if (!centre) {
                    ++unread; // another bright star's disc touches it (the two of Acrux)
                    continue;
                }
                rendered.Add(Distance(centre->first, centre->second, expected.x, expected.y));
            }
        }
    }
    std::printf("stars, projected: %s\nstars, rendered: %s (%d discs touching another)\nstars before "
                "truncation: %s\n",
                projected.Text().c_str(), rendered.Text().c_str(), unread, untruncated.Text().c_str());
    RecordProperty("stars_projected", projected.Text());
    RecordProperty("stars_untruncated", untruncated.Text());
    RecordProperty("stars_rendered", rendered.Text());
    EXPECT_GT(projected.values.size(), 500u);
    EXPECT_GT(rendered.values.size(), 150u);
    EXPECT_LE(unread, 5);
    EXPECT_LE(projected.Largest(), kStarBound);
    EXPECT_LE(rendered.Largest(), kStarBound);
}

TEST_F(SkyErfaPixelsTest, SunMoonAndPlanetsLandWhereErfaPutsThem)
{
    scene.view.starLayer = false;
    Errors projected;
    Errors untruncated;
    Errors rendered;
    Errors moon;
    int sampledCases = 0;
    for (const PlaceAndTime& c : kCases) {
        for (int body = CPlanetCalculator::kSun; body <= CPlanetCalculator::kNeptune; ++body) {
            // The first of four moments through the day with the body well up.
            for (double hours : {0.0, 6.0, 12.0, 18.0}) {
                const erfa_sky::Horizontal place = erfa_sky::BodyPlace(body, Jd(c, hours), c.observer);
                if (place.elevation < 5.0 / kRadToDeg)
                    continue;
                SCOPED_TRACE(std::string(c.name) + " +" + std::to_string(hours) + "h body " + std::to_string(body));
                const erfa_sky::Pixel expected = erfa_sky::ToPixel(place, Aim(c, hours, place));
                ASSERT_TRUE(expected.inFront);
                for (int slot = 0; slot < objects->GetBodyCount(); ++slot)
                    objects->GetBody(slot).shown = slot == body ? 1 : 0;
                Render();

                const CSkyBody& drawn = objects->GetBody(body);
                Vec3 view{}, horizontal{};
                const POINT p = scene.projection.EquatorialToScreen(drawn.ra, drawn.dec, &view, &horizontal);
                ASSERT_TRUE(scene.projection.IsVisible(view, horizontal));
                const double error = Distance(p.x, p.y, expected.x, expected.y);
                projected.Add(error);
                untruncated.Add(Distance(view.y * Scale(), view.z * Scale(), expected.right, expected.up));
                if (body == CPlanetCalculator::kMoon)
                    moon.Add(Distance(view.y * Scale(), view.z * Scale(), expected.right, expected.up));

                // The disc spans x - r to x + r - 1: its centre is half a
                // pixel right of and below the mean of its pixels.
                const auto centre =
                    DiscCentre(scene.sky.dc(), POINT{expected.x, expected.y}, drawn.colour, 2 * drawn.radius);
                ASSERT_TRUE(centre.has_value());
                rendered.Add(Distance(centre->first + 0.5, centre->second + 0.5, expected.x, expected.y));
                sampledCases += body == CPlanetCalculator::kMoon;
                break;
            }
        }
    }
    std::printf("bodies, projected: %s\nbodies, rendered: %s\nbodies before truncation: %s\nthe Moon alone, "
                "before truncation: %s\n",
                projected.Text().c_str(), rendered.Text().c_str(), untruncated.Text().c_str(), moon.Text().c_str());
    RecordProperty("bodies_projected", projected.Text());
    RecordProperty("bodies_rendered", rendered.Text());
    RecordProperty("bodies_untruncated", untruncated.Text());
    RecordProperty("moon_untruncated", moon.Text());
    EXPECT_GE(sampledCases, 9) << "the Moon seen in (nearly) every case";
    EXPECT_GT(projected.values.size(), 70u);
    EXPECT_LE(projected.Largest(), kBodyBound);
    EXPECT_LE(rendered.Largest(), kBodyBound);
}

} // namespace
