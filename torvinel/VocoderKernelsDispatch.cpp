// Which form of the frame's loops this processor runs. Asked once per
// channel, when the channel is made; nothing here runs on the audio path.
#include "VocoderKernels.h"

bool KernelSetSupported(KernelSet inSet)
{
#if defined(__x86_64__)
    __builtin_cpu_init();
    switch (inSet)
    {
    case KernelSet::Scalar:
    case KernelSet::Sse2:
        return true;
    case KernelSet::Avx2:
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    case KernelSet::Avx512:
        return __builtin_cpu_supports("avx512f");
    }
    return false;
#else
    return inSet == KernelSet::Scalar;
#endif
}

const VocoderKernels& KernelsOf(KernelSet inSet)
{
#if defined(__x86_64__)
    // A set the processor lacks falls back to the plain form.
    if (KernelSetSupported(inSet))
    {
        switch (inSet)
        {
        case KernelSet::Scalar:
            return kScalarKernels;
        case KernelSet::Sse2:
            return kSse2Kernels;
        case KernelSet::Avx2:
            return kAvx2Kernels;
        case KernelSet::Avx512:
            return kAvx512Kernels;
        }
    }
#else
    (void)inSet;
#endif
    return kScalarKernels;
}

KernelSet BestKernelSet()
{
    const KernelSet fastestFirst[] = {KernelSet::Avx512, KernelSet::Avx2, KernelSet::Sse2};
    for (KernelSet set : fastestFirst)
        if (KernelSetSupported(set))
            return set;
    return KernelSet::Scalar;
}
