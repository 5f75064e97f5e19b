// The sky layer's per-redraw work: every star of a 9,100-star catalogue
// projected from equatorial to screen coordinates with its visibility test,
// with ERFA's vector routines doing the same rotations as the yardstick, and
// the table sine beside the library sine.

#include <benchmark/benchmark.h>
#include <erfa.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "sky/projection_constants.h"
#include "sky/sky_projection.h"
#include "sky/trig_table.h"

namespace {

constexpr int kCatalogueSize = 9100;

struct Star {
    double ra;
    double dec;
    Vec3 vector; // from SphericalToVector, as the sky layer keeps it
};

// A fixed catalogue spread evenly over the sphere, and a projection set up
// as the main frame does for a 240 x 270 view with a 45 degree zoom.
struct SkyFixture {
    SkyFixture() : projection(std::make_unique<CSkyProjection>())
    {
        const double zoom = 45 * kProjectionDegToRad;
        projection->SetScreen(120.0 / std::sin(zoom), {120, 135});
        projection->SetView(135 * kProjectionDegToRad, 30 * kProjectionDegToRad);
        projection->SetObserverFrame(48 * kProjectionDegToRad, 1.3);
        projection->halfWidth = std::sin(zoom);
        projection->halfHeight = std::sin(zoom) * 270.0 / 240.0;

        std::mt19937_64 random(20261218);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        for (int i = 0; i < kCatalogueSize; ++i) {
            double ra = unit(random) * kProjectionTwoPi;
            double dec = std::asin(2.0 * unit(random) - 1.0);
            stars.push_back({ra, dec, projection->SphericalToVector(ra, dec)});
        }
    }

    std::unique_ptr<CSkyProjection> projection;
    std::vector<Star> stars;
};

const SkyFixture& Sky()
{
    static const SkyFixture fixture;
    return fixture;
}

// Runs project (star, view, horizontal) -> POINT over the catalogue with the
// visibility test of the sky layer, counting stars.
template <typename Project>
void ProjectCatalogue(benchmark::State& state, Project project)
{
    const SkyFixture& sky = Sky();
    for (auto _ : state) {
        int visible = 0;
        for (const Star& star : sky.stars) {
            Vec3 view, horizontal;
            POINT p = project(star, view, horizontal);
            if (sky.projection->IsVisible(view, horizontal))
                visible += p.x & 1;
        }
        benchmark::DoNotOptimize(visible);
    }
    state.SetItemsProcessed(state.iterations() * kCatalogueSize);
    state.SetLabel("stars");
}

// The drawing loop of the sky layer: ready vectors, projected and tested.
void BM_ProjectCatalogueFromVectors(benchmark::State& state)
{
    const CSkyProjection& projection = *Sky().projection;
    ProjectCatalogue(state, [&](const Star& star, Vec3& view, Vec3& horizontal) {
        return projection.VectorToScreen(star.vector, &view, &horizontal);
    });
}
BENCHMARK(BM_ProjectCatalogueFromVectors);

// From right ascension and declination, through the table sine and cosine.
void BM_ProjectCatalogueFromAngles(benchmark::State& state)
{
    const CSkyProjection& projection = *Sky().projection;
    ProjectCatalogue(state, [&](const Star& star, Vec3& view, Vec3& horizontal) {
        return projection.EquatorialToScreen(star.ra, star.dec, &view, &horizontal);
    });
}
BENCHMARK(BM_ProjectCatalogueFromAngles);

// The yardstick: ERFA's spherical-to-vector and matrix routines on the same
// rotations, with the same screen mapping and visibility test.
void BM_ProjectCatalogueErfa(benchmark::State& state)
{
    const CSkyProjection& projection = *Sky().projection;
    // The two rotations, read back through the projection's own transforms.
    double m1[3][3], m2[3][3];
    for (int column = 0; column < 3; ++column) {
        Vec3 axis{column == 0 ? 1.0 : 0.0, column == 1 ? 1.0 : 0.0, column == 2 ? 1.0 : 0.0};
        Vec3 h;
        projection.VectorToScreen(axis, nullptr, &h);
        m1[0][column] = h.x, m1[1][column] = h.y, m1[2][column] = h.z;
        Vec3 w =
            projection.HorizontalToView(column == 1 ? kProjectionHalfPi : 0.0, column == 2 ? kProjectionHalfPi : 0.0);
        m2[0][column] = w.x, m2[1][column] = w.y, m2[2][column] = w.z;
    }
    ProjectCatalogue(state, [&](const Star& star, Vec3& view, Vec3& horizontal) {
        double e[3], h[3], w[3];
        eraS2c(-star.ra, star.dec, e);
        eraRxp(m1, e, h);
        eraRxp(m2, h, w);
        horizontal = {h[0], h[1], h[2]};
        view = {w[0], w[1], w[2]};
        return projection.ViewToScreen(view);
    });
}
BENCHMARK(BM_ProjectCatalogueErfa);

std::vector<double> Angles()
{
    std::vector<double> angles;
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> turn(-kProjectionTwoPi, kProjectionTwoPi);
    for (int i = 0; i < 4096; ++i)
        angles.push_back(turn(random));
    return angles;
}

void BM_TableSin(benchmark::State& state)
{
    const auto table = std::make_unique<CTrigTable>();
    const std::vector<double> angles = Angles();
    for (auto _ : state) {
        double sum = 0.0;
        for (double x : angles)
            sum += table->Sin(x);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * angles.size());
}
BENCHMARK(BM_TableSin);

void BM_StdSin(benchmark::State& state)
{
    const std::vector<double> angles = Angles();
    for (auto _ : state) {
        double sum = 0.0;
        for (double x : angles)
            sum += std::sin(x);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * angles.size());
}
BENCHMARK(BM_StdSin);

} // namespace

BENCHMARK_MAIN();
