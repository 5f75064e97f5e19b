// Cosines of many arguments at once, for the series theories: every term
// of a series is A cos(B + C tau) at one tau.
//
// The cosines come from SLEEF's vector routines with an error bound of
// 1 ulp, on the widest vector unit the processor has (AVX-512, AVX2 or
// SSE2, chosen once); elsewhere from std::cos. The result of each argument
// does not depend on its neighbours, but may differ from std::cos in the
// last bit.
#pragma once

namespace vector_cosine {

// How many arguments a batch must be padded to: `Cosines` reads and writes
// whole vectors.
inline constexpr int kPadding = 8;

// out[i] = cos(x[i]) for i below n rounded up to a multiple of kPadding;
// both arrays must hold that many values.
void Cosines(const double* x, double* out, int n);

// Which routine runs: "avx512f", "avx2", "sse2" or "scalar".
const char* RoutineName();

} // namespace vector_cosine
