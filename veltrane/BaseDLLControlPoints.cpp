// Adding and removing control points from the window's graph.
#include "BaseDLL.h"
#include "ControlPoint.h"
#include "EffectWindowBase.h"

using BrellixEffects::CriticalSectionScope;

void BaseDLL::AddControlPoint()
{
    const int numCPs = mNumCPs;
    if (numCPs >= kNumControlPoints)
        return;
    setParameter(kParamNumCPs, PanProgram::NumCPsToValue(numCPs + 1));
    // The new point's panel shows what its block holds.
    if (EffectWindowBase* window = GetWindow())
        for (VstInt32 p = PointParamIndex(numCPs, 0); p < PointParamIndex(numCPs + 1, 0); ++p)
            window->setParameter(p, getParameter(p));
}

void BaseDLL::DeleteControlPoint(int inIndex)
{
    const int numCPs = mNumCPs;
    // The graph only offers active points; anything else is a stale request.
    if (inIndex < 0 || inIndex >= numCPs)
        return;
    for (int j = inIndex; j + 1 < numCPs; ++j)
    {
        {
            // One point moves at a time, whole, so the audio thread never
            // sees it half moved. Its oscillators run on without a restart.
            CriticalSectionScope scope(*mLock);
            GetCPParams(j) = GetCPParams(j + 1);
            ControlPoint& to = *mCP[j];
            const ControlPoint& from = *mCP[j + 1];
            to.mPitchPhase = from.mPitchPhase;
            to.mPanPhase = from.mPanPhase;
            to.mPitch = from.mPitch;
            to.mPan = from.mPan;
        }
        if (EffectWindowBase* window = GetWindow())
            for (VstInt32 p = PointParamIndex(j, 0); p < PointParamIndex(j + 1, 0); ++p)
                window->setParameter(p, getParameter(p));
    }
    setParameter(kParamNumCPs, PanProgram::NumCPsToValue(numCPs - 1));
}
