// Compiled with AVX-512: called only where the processor has it.
#include "sky/vector_cosine.h"

#if defined(__x86_64__) && defined(__AVX512F__)
#include <immintrin.h>
#include <sleef.h>

namespace vector_cosine {

void CosinesAvx512(const double* x, double* out, int n)
{
    for (int i = 0; i < n; i += 8)
        _mm512_storeu_pd(out + i, Sleef_cosd8_u10avx512f(_mm512_loadu_pd(x + i)));
}

} // namespace vector_cosine
#endif
