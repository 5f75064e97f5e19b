// The periodic terms of the IAU 1980 nutation, Meeus, Astronomical
// Algorithms, Table 22.A, in table order. Generated from
// sky/data/nutation_iau1980_table22a.csv by tools/nutation_table.
#pragma once

#include <array>
#include <cstdint>

struct NutationTerm {
    // Multipliers of the arguments D, M, M', F and Omega.
    std::int32_t kD;
    std::int32_t kM;
    std::int32_t kMprime;
    std::int32_t kF;
    std::int32_t kOmega;
    std::int32_t a; // sine coefficient of delta psi, 0.0001"
    double b;       // its change, 0.0001" per century
    std::int32_t c; // cosine coefficient of delta epsilon, 0.0001"
    double d;       // its change, 0.0001" per century
};

inline constexpr int kNutationTermCount = 63;
extern const std::array<NutationTerm, kNutationTermCount> kNutationTerms;
