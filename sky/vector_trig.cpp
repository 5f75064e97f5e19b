/*
 * Computes cosines, or sines and cosines together, for arrays of arguments. The first call probes
 * the processor and keeps one set of function pointers for the life of the process; both entry
 * points then round their count up and call through it. As the pointers and the name are chosen
 * together, RoutineName describes both.
 */
#include "sky/vector_trig.h"

#include <cmath>

#if defined(__x86_64__)
#include <emmintrin.h>
#include <sleef.h>
#endif

namespace vector_trig {

#if defined(__x86_64__)
// In their own files, compiled for their vector units.
void CosinesAvx512(const double* x, double* out, int n);
void SinesAndCosinesAvx512(const double* x, double* sines, double* cosines, int n);
void CosinesAvx2(const double* x, double* out, int n);
void SinesAndCosinesAvx2(const double* x, double* sines, double* cosines, int n);
#endif

namespace {

// A multiple of 8 divides evenly into steps of 2, 4 or 8, so no vector loop needs a tail; a count
// of 1 becomes 8.
int Rounded(int n) { return (n + kPadding - 1) / kPadding * kPadding; }

#if defined(__x86_64__)
void CosinesSse2(const double* x, double* out, int n)
{
    for (int i = 0; i < n; i += 2)
        _mm_storeu_pd(out + i, Sleef_cosd2_u10sse2(_mm_loadu_pd(x + i)));
}

void SinesAndCosinesSse2(const double* x, double* sines, double* cosines, int n)
{
    for (int i = 0; i < n; i += 2) {
        // One call yields both results: x holds the sines, y the cosines.
        const Sleef___m128d_2 both = Sleef_sincosd2_u10sse2(_mm_loadu_pd(x + i));
        _mm_storeu_pd(sines + i, both.x);
        _mm_storeu_pd(cosines + i, both.y);
    }
}
#else
void CosinesScalar(const double* x, double* out, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = std::cos(x[i]);
}

void SinesAndCosinesScalar(const double* x, double* sines, double* cosines, int n)
{
    for (int i = 0; i < n; ++i) {
        sines[i] = std::sin(x[i]);
        cosines[i] = std::cos(x[i]);
    }
}
#endif

struct Routines {
    void (*cosines)(const double*, double*, int);
    void (*sines_and_cosines)(const double*, double*, double*, int);
    const char* name;
};

Routines Choose()
{
#if defined(__x86_64__)
    __builtin_cpu_init();
    // The widest unit is asked for first, since a processor with AVX-512 also reports AVX2.
    if (__builtin_cpu_supports("avx512f"))
        return {CosinesAvx512, SinesAndCosinesAvx512, "avx512f"};
    // FMA has a feature bit of its own and the AVX2 routines are compiled to use it, so both must
    // be present.
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        return {CosinesAvx2, SinesAndCosinesAvx2, "avx2"};
    return {CosinesSse2, SinesAndCosinesSse2, "sse2"};
#else
    return {CosinesScalar, SinesAndCosinesScalar, "scalar"};
#endif
}

const Routines& Chosen()
{
    static const Routines routines = Choose();
    return routines;
}

} // namespace

void Cosines(const double* x, double* out, int n)
{
    if (n > 0)
        Chosen().cosines(x, out, Rounded(n));
}

void SinesAndCosines(const double* x, double* sines, double* cosines, int n)
{
    if (n > 0)
        Chosen().sines_and_cosines(x, sines, cosines, Rounded(n));
}

const char* RoutineName() { return Chosen().name; }

} // namespace vector_trig
