// Arithmetic on little-endian arrays of 64-bit limbs: the machinery under
// BigInt, which keeps its value as bytes but computes in limbs.
#pragma once

#include <cstdint>

namespace big_int_limbs {

using Limb = std::uint64_t;

// Limbs of a 2048-bit value.
inline constexpr int kLimbs = 32;

// The number of limbs below the highest non-zero one, plus one (0 for zero).
int significant(const Limb* a, int n);

// r[0 .. na + nb) = a x b; r may not overlap a or b.
void multiply(const Limb* a, int na, const Limb* b, int nb, Limb* r);

// r[0 .. n) = the low n limbs of a x b (the product modulo 2^(64n)).
void multiply_low(const Limb* a, const Limb* b, Limb* r, int n);

// Knuth's algorithm D (The Art of Computer Programming, vol. 2, 4.3.1):
// u has m limbs, v has n significant limbs (v[n - 1] != 0, n <= m);
// q gets m - n + 1 limbs (may be null), r gets n limbs.
void divide(const Limb* u, int m, const Limb* v, int n, Limb* q, Limb* r);

// The remainder of a by a small divisor d (not zero).
Limb remainder_small(const Limb* a, int n, Limb d);

} // namespace big_int_limbs
