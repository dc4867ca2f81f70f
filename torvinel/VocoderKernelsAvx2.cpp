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
#define ANY_I(mask) (!_mm256_testz_si256((__m256i)(mask), (__m256i)(mask)))

#include "VocoderKernelsSimd.inc"
