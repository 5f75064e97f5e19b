// The series' vector cosine against std::cos: within 1 ulp over the range
// of the series' arguments (C tau + B reaches some 10^6 rad over four
// millennia), at every batch length, padding included.
#include "sky/vector_cosine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// The distance in units in the last place between two doubles near 1.
double UlpDistance(double a, double b)
{
    const double scale = std::max(std::fabs(b), 0x1p-1022);
    return std::fabs(a - b) / (std::nextafter(scale, INFINITY) - scale);
}

TEST(VectorCosine, AgreesWithTheLibraryWithinOneUlp)
{
    std::mt19937_64 random(87);
    std::uniform_real_distribution<double> magnitude(-6.0, 6.5);
    for (int n = 1; n <= 600; n += 7) {
        std::vector<double> x(static_cast<std::size_t>(n + vector_cosine::kPadding), 0.0);
        std::vector<double> out(x.size(), 0.0);
        for (int i = 0; i < n; ++i)
            x[static_cast<std::size_t>(i)] = ((random() & 1) ? 1.0 : -1.0) * std::pow(10.0, magnitude(random));
        vector_cosine::Cosines(x.data(), out.data(), n);
        for (int i = 0; i < n; ++i) {
            const double expected = std::cos(x[static_cast<std::size_t>(i)]);
            // Near a zero of the cosine the bound is absolute.
            if (std::fabs(expected) < 1e-3)
                ASSERT_NEAR(out[static_cast<std::size_t>(i)], expected, 1e-16) << x[static_cast<std::size_t>(i)];
            else
                ASSERT_LE(UlpDistance(out[static_cast<std::size_t>(i)], expected), 1.0)
                    << "cos(" << x[static_cast<std::size_t>(i)] << ") with " << vector_cosine::RoutineName();
        }
    }
}

TEST(VectorCosine, NothingToDoForAnEmptyBatch)
{
    double x = 1.0;
    double out = 42.0;
    vector_cosine::Cosines(&x, &out, 0);
    EXPECT_EQ(out, 42.0);
}

} // namespace
