// A fixed pseudo-random sequence, so a picture's star field comes out the
// same each run. Each picture seeds its own, so changing one picture's
// stars leaves the others' as they were.
#pragma once

#include <cstdint>

namespace artwork {

class Scatter {
public:
    explicit Scatter(std::uint64_t seed) : state_(seed) {}

    // The next number of the sequence, in [0, 1).
    double next()
    {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 53);
    }

private:
    std::uint64_t state_;
};

} // namespace artwork
