/*
 * Computes cosines of a whole array through one routine picked from the processor's features.
 * Cosines rounds the count up to full vectors and calls through the entry that Chosen keeps, and
 * RoutineName reads that same entry, so the name reported is the routine that runs.
 */
#include "sky/vector_cosine.h"

#include <cmath>

#if defined(__x86_64__)
#include <emmintrin.h>
#include <sleef.h>
#endif

namespace vector_cosine {

#if defined(__x86_64__)
// In their own files, compiled for their vector units.
void CosinesAvx512(const double* x, double* out, int n);
void CosinesAvx2(const double* x, double* out, int n);
#endif

namespace {

// Integer division drops the remainder: 9 gives (9 + 7) / 8 * 8 = 16, while 8 stays 8.
int Rounded(int n) { return (n + kPadding - 1) / kPadding * kPadding; }

#if defined(__x86_64__)
void CosinesSse2(const double* x, double* out, int n)
{
    for (int i = 0; i < n; i += 2)
        _mm_storeu_pd(out + i, Sleef_cosd2_u10sse2(_mm_loadu_pd(x + i)));
}
#endif

#if !defined(__x86_64__)
void CosinesScalar(const double* x, double* out, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = std::cos(x[i]);
}
#endif

struct Routine {
    void (*run)(const double*, double*, int);
    const char* name;
};

Routine Choose()
{
#if defined(__x86_64__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f"))
        return {CosinesAvx512, "avx512f"};
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        return {CosinesAvx2, "avx2"};
    return {CosinesSse2, "sse2"};
#else
    return {CosinesScalar, "scalar"};
#endif
}

const Routine& Chosen()
{
    static const Routine routine = Choose();
    return routine;
}

} // namespace

void Cosines(const double* x, double* out, int n)
{
    // A count of zero or less leaves out untouched.
    if (n <= 0)
        return;
    Chosen().run(x, out, Rounded(n));
}

const char* RoutineName() { return Chosen().name; }

} // namespace vector_cosine
