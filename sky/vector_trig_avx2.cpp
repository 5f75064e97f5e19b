// Compiled with AVX2 and FMA: called only where the processor has them.
#include "sky/vector_trig.h"

#if defined(__x86_64__) && defined(__AVX2__)
#include <immintrin.h>
#include <sleef.h>

namespace vector_trig {

void CosinesAvx2(const double* x, double* out, int n)
{
    for (int i = 0; i < n; i += 4)
        _mm256_storeu_pd(out + i, Sleef_cosd4_u10avx2(_mm256_loadu_pd(x + i)));
}

void SinesAndCosinesAvx2(const double* x, double* sines, double* cosines, int n)
{
    for (int i = 0; i < n; i += 4) {
        const Sleef___m256d_2 both = Sleef_sincosd4_u10avx2(_mm256_loadu_pd(x + i));
        _mm256_storeu_pd(sines + i, both.x);
        _mm256_storeu_pd(cosines + i, both.y);
    }
}

} // namespace vector_trig
#endif
