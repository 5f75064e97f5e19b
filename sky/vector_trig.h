// Cosines, and sines with cosines, of many arguments at once, for the series
// theories: every term of a planet's series is A cos(B + C tau) at one tau,
// and the Moon's terms take the sine and cosine of one argument.
//
// The values come from SLEEF's vector routines with an error bound of
// 1 ulp, on the widest vector unit the processor has (AVX-512, AVX2 or
// SSE2, chosen once); elsewhere from the standard library. The result of
// each argument does not depend on its neighbours, but may differ from
// std::cos and std::sin in the last bit.
#pragma once

namespace vector_trig {

// How many arguments a batch must be padded to: the routines read and write
// whole vectors.
inline constexpr int kPadding = 8;

// out[i] = cos(x[i]) for i below n rounded up to a multiple of kPadding;
// every array must hold that many values.
void Cosines(const double* x, double* out, int n);
// sines[i] = sin(x[i]) and cosines[i] = cos(x[i]), likewise.
void SinesAndCosines(const double* x, double* sines, double* cosines, int n);

// Which routines run: "avx512f", "avx2", "sse2" or "scalar".
const char* RoutineName();

} // namespace vector_trig
