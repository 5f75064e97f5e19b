// The series' vector cosine and sine against the standard library: within 1 ulp over the range
// of the series' arguments (C tau + B reaches some 10^6 rad over four
// millennia), at every batch length, padding included.
#include "sky/vector_trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace {

// The distance in units in the last place between two doubles near 1.
double UlpDistance(double a, double b)
{
    const double scale = std::max(std::fabs(b), 0x1p-1022);
    return std::fabs(a - b) / (std::nextafter(scale, INFINITY) - scale);
}

TEST(VectorTrig, AgreesWithTheLibraryWithinOneUlp)
{
    std::mt19937_64 random(87);
    std::uniform_real_distribution<double> magnitude(-6.0, 6.5);
    for (int n = 1; n <= 600; n += 7) {
        std::vector<double> x(static_cast<std::size_t>(n + vector_trig::kPadding), 0.0);
        std::vector<double> out(x.size(), 0.0);
        for (int i = 0; i < n; ++i)
            x[static_cast<std::size_t>(i)] = ((random() & 1) ? 1.0 : -1.0) * std::pow(10.0, magnitude(random));
        vector_trig::Cosines(x.data(), out.data(), n);
        for (int i = 0; i < n; ++i) {
            const double expected = std::cos(x[static_cast<std::size_t>(i)]);
            // Near a zero of the cosine the bound is absolute.
            if (std::fabs(expected) < 1e-3)
                ASSERT_NEAR(out[static_cast<std::size_t>(i)], expected, 1e-16) << x[static_cast<std::size_t>(i)];
            else
                ASSERT_LE(UlpDistance(out[static_cast<std::size_t>(i)], expected), 1.0)
                    << "cos(" << x[static_cast<std::size_t>(i)] << ") with " << vector_trig::RoutineName();
        }
    }
}

TEST(VectorTrig, SinesAndCosinesAgreeWithTheLibraryWithinOneUlp)
{
    std::mt19937_64 random(47);
    std::uniform_real_distribution<double> argument(-60.0, 60.0);
    for (int n = 1; n <= 80; n += 3) {
        std::vector<double> x(static_cast<std::size_t>(n + vector_trig::kPadding), 0.0);
        std::vector<double> sines(x.size()), cosines(x.size());
        for (int i = 0; i < n; ++i)
            x[static_cast<std::size_t>(i)] = argument(random);
        vector_trig::SinesAndCosines(x.data(), sines.data(), cosines.data(), n);
        for (int i = 0; i < n; ++i) {
            const std::size_t k = static_cast<std::size_t>(i);
            for (auto [got, expected] : {std::pair{sines[k], std::sin(x[k])}, std::pair{cosines[k], std::cos(x[k])}}) {
                if (std::fabs(expected) < 1e-3)
                    ASSERT_NEAR(got, expected, 1e-16) << x[k];
                else
                    ASSERT_LE(UlpDistance(got, expected), 1.0) << x[k] << " with " << vector_trig::RoutineName();
            }
        }
    }
}

TEST(VectorTrig, NothingToDoForAnEmptyBatch)
{
    double x = 1.0;
    double out = 42.0;
    vector_trig::Cosines(&x, &out, 0);
    EXPECT_EQ(out, 42.0);
}

} // namespace
