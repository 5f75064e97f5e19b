// Compiled with AVX-512: called only where the processor has it.
#include "sky/vector_trig.h"

#if defined(__x86_64__) && defined(__AVX512F__)
#include <immintrin.h>
#include <sleef.h>

namespace vector_trig {

void CosinesAvx512(const double* x, double* out, int n)
{
    // The count arrives already rounded, so 9 arguments come as 16 and take two full steps. The
    // loads and stores are the unaligned kind, so the arrays need no 64-byte alignment.
    for (int i = 0; i < n; i += 8)
        _mm512_storeu_pd(out + i, Sleef_cosd8_u10avx512f(_mm512_loadu_pd(x + i)));
}

void SinesAndCosinesAvx512(const double* x, double* sines, double* cosines, int n)
{
    for (int i = 0; i < n; i += 8) {
        const Sleef___m512d_2 both = Sleef_sincosd8_u10avx512f(_mm512_loadu_pd(x + i));
        _mm512_storeu_pd(sines + i, both.x);
        _mm512_storeu_pd(cosines + i, both.y);
    }
}

} // namespace vector_trig
#endif
