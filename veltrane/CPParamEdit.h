#pragma once

#include "CControl.h"

class CBitmap;
class Label;
class MyValueEdit;
class ViewGroups;
class WaveShapeEdit;

// The panel of one control point: a black box with the point's number on a
// white disc, seven captions, eight value fields and two LFO-shape
// selectors. The children carry the window's listener and the parameter
// indices as tags, so they report their changes themselves; the panel never
// reports. Attach and Detach show and hide the panel with its children in
// view group 0.
//
// Window's thread only, like every view.
class CPParamEdit : public CControl
{
public:
    static constexpr int kNumChildren = 17;

    // inTag is the index of the point's first parameter.
    CPParamEdit(const CRect& inSize, CControlListener* inListener, int32_t inTag,
                int32_t inPointIndex, CBitmap* inSine, CBitmap* inSaw, CBitmap* inSquare);
    // A copy shares the children; each panel holds a reference of its own.
    CPParamEdit(const CPParamEdit& inOther);
    ~CPParamEdit() override;

    bool isTypeOf(const char* inName) const override;
    CBaseObject* newCopy() const override;
    void draw(CDrawContext* inContext) override;

    // Shows value in the field of point parameter inK: display units for
    // 0 to 7, the normalized shape value for 8 and 9. Other k do nothing.
    void SetParamValue(int32_t inK, float inValue);
    // Frames the value field of point parameter inK (0 to 7).
    void SetHighlight(int32_t inK, bool inOn);
    void Attach(ViewGroups* inGroups);
    void Detach(ViewGroups* inGroups);

    bool IsAttached() const { return mAttached; }
    int32_t GetPointIndex() const { return mPointIndex; }
    // The field of point parameter inK, null for other k.
    CControl* GetField(int32_t inK) const;

protected:
    // The seventeen children in field order.
    CView* Child(int inIndex) const;
    MyValueEdit* ValueField(int32_t inK) const;

    int32_t mPointIndex;
    bool mAttached;
    Label* mPitchLfoCaption;
    Label* mPanLfoCaption;
    Label* mHomeCaption;
    Label* mAmpCaption;
    Label* mFreqCaption;
    Label* mPhaseCaption;
    Label* mWaveCaption;
    MyValueEdit* mPitchEdit;
    MyValueEdit* mPanEdit;
    MyValueEdit* mPitchLfoFreqEdit;
    MyValueEdit* mPitchLfoAmpEdit;
    MyValueEdit* mPitchLfoPhaseEdit;
    MyValueEdit* mPanLfoFreqEdit;
    MyValueEdit* mPanLfoAmpEdit;
    MyValueEdit* mPanLfoPhaseEdit;
    WaveShapeEdit* mPitchLfoShapeEdit;
    WaveShapeEdit* mPanLfoShapeEdit;
};
