// The vector forms for processors with AVX-512: eight doubles or sixteen
// floats a vector. Built with -mavx512f -ffp-contract=off; called only after
// the processor has been asked.
#include <sleef.h>

#include <immintrin.h>

#define KERNELS_NAME "avx512"
#define KERNELS_SYMBOL kAvx512Kernels
#define DL 8
#define FL 16
#define ATAN2_D(y, x) Sleef_atan2d8_u35avx512f(y, x)
#define SINCOS_D(x) Sleef_sincosd8_u35avx512f(x)
// The masked forms: the plain ones start from an undefined register that
// this compiler warns about.
#define SQRT_D(x) _mm512_mask_sqrt_pd(_mm512_setzero_pd(), 0xFF, x)
#define TRUNC_D(x)                                                                                 \
    _mm512_mask_roundscale_pd(_mm512_setzero_pd(), 0xFF, x, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC)
#define GATHER_F(base, index)                                                                      \
    _mm512_mask_i32gather_ps(_mm512_setzero_ps(), 0xFFFF, (__m512i)(index), base, 4)
#define PERMUTE2_F(low, high, index) _mm512_permutex2var_ps(low, (__m512i)(index), high)
#define ANY_I(mask) (_mm512_test_epi32_mask((__m512i)(mask), (__m512i)(mask)) != 0)
#define ANY_L(mask) (_mm512_test_epi64_mask((__m512i)(mask), (__m512i)(mask)) != 0)

#include "VocoderKernelsSimd.inc"
