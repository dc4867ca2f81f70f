// The vector forms every x86-64 processor runs: two doubles or four floats
// a vector, SLEEF's SSE2 functions.
#include <sleef.h>

#include <emmintrin.h>

#define KERNELS_NAME "sse2"
#define KERNELS_SYMBOL kSse2Kernels
#define DL 2
#define FL 4
#define ATAN2_D(y, x) Sleef_atan2d2_u35sse2(y, x)
#define SINCOS_D(x) Sleef_sincosd2_u35sse2(x)
#define SQRT_D(x) _mm_sqrt_pd(x)
// SSE2 truncates through 32-bit integers; larger values never get here, the
// scalar form takes them.
#define TRUNC_D(x) _mm_cvtepi32_pd(_mm_cvttpd_epi32(x))
#define GATHER_F(base, index)                                                                      \
    (vf{(base)[(index)[0]], (base)[(index)[1]], (base)[(index)[2]], (base)[(index)[3]]})
#define ANY_I(mask) (_mm_movemask_epi8((__m128i)(mask)) != 0)
#define ANY_L(mask) (_mm_movemask_pd((__m128d)(mask)) != 0)

#include "VocoderKernelsSimd.inc"
