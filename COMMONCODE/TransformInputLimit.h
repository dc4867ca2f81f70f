// The bound every sample is held to on its way into a transform.
//
// A 1024-point transform sums a whole frame, and its inverse sums every bin
// again: a finite sample near the top of the float range (which a broken
// plug-in upstream or a corrupt file can send) makes those sums overflow to
// infinity, infinity minus infinity makes NaN, and NaN then lives on in
// whatever state the effect carries from frame to frame. Held to 1e20 the
// largest sum stays below 1e28, far inside the float range whatever filter
// or groove gain follows, while no signal anybody can hear comes near the
// bound (full scale is 1), so ordinary input passes unchanged, bit for bit.
#pragma once

constexpr float kTransformInputLimit = 1.0e20f;

// inSample held to -kTransformInputLimit .. kTransformInputLimit; NaN passes
// unchanged (the effects replace non-finite input before it gets here).
inline float LimitForTransform(float inSample)
{
    const float belowTop = inSample > kTransformInputLimit ? kTransformInputLimit : inSample;
    return belowTop < -kTransformInputLimit ? -kTransformInputLimit : belowTop;
}
