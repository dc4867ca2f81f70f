// The vector forms for processors with AVX2 and FMA: four doubles or eight
// floats a vector. Built with -mavx2 -mfma -ffp-contract=off; called only
// after the processor has been asked.
#include <sleef.h>

#include <immintrin.h>

#define KERNELS_NAME "avx2"
#define KERNELS_SYMBOL kAvx2Kernels
#define DL 4
#define FL 8
#define ATAN2_D(y, x) Sleef_atan2d4_u35avx2(y, x)
#define SINCOS_D(x) Sleef_sincosd4_u35avx2(x)
#define SQRT_D(x) _mm256_sqrt_pd(x)
#define TRUNC_D(x) _mm256_round_pd(x, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC)
#define GATHER_F(base, index) _mm256_i32gather_ps(base, (__m256i)(index), 4)
// vpermps reads the lowest three bits of each index.
#define PERMUTE2_F(low, high, index)                                                               \
    _mm256_blendv_ps(_mm256_permutevar8x32_ps(low, (__m256i)(index)),                              \
                     _mm256_permutevar8x32_ps(high, (__m256i)(index)), (__m256)((index) > 7))
#define ANY_I(mask) (!_mm256_testz_si256((__m256i)(mask), (__m256i)(mask)))
#define ANY_L(mask) (_mm256_movemask_pd((__m256d)(mask)) != 0)

#include "VocoderKernelsSimd.inc"
