/*
 * Builds, feeds and takes down Veltrane's window on top of the VST editor base. open creates the
 * frame, one shared view group, a panel per control point, the graph, the interpolation-shape
 * selector with its caption and the help overlay; close releases them. Controls report through
 * valueChanged, which turns display units back into normalized values and sets them as automation.
 * Stored values come back through setParameter, which routes them by host index to a panel, to the
 * selector or to panel attachment. The graph sits in a ViewSlot, so UpdateGraph and RedrawGraph
 * reach whichever graph is published.
 */
#include "Editor.h"

#include "BaseDLL.h"
#include "CBitmap.h"
#include "CPParamEdit.h"
#include "EditorTexts.h"
#include "GraphView.h"
#include "Help.h"
#include "Label.h"
#include "PanProgram.h"
#include "PointParamLaws.h"
#include "ViewGroups.h"
#include "WaveShapeEdit.h"

namespace
{
constexpr int32_t kBackgroundPicture = 128;
constexpr int32_t kSquarePicture = 129;
constexpr int32_t kSinePicture = 130;
constexpr int32_t kSawPicture = 131;
// Handed to Help as its page size: 24 lines of 16 pixels.
constexpr int32_t kLinesPerPage = 24;
constexpr int32_t kLineHeight = 16;
} // namespace

Editor::Editor(AudioEffect* inEffect)
    : AEffGUIEditor(inEffect),
      mCPEdit{},
      mShapeEdit(nullptr),
      mShapeLabel(nullptr),
      mGroups(nullptr),
      mHelp(nullptr),
      mBackground(nullptr),
      mSineBitmap(nullptr),
      mSawBitmap(nullptr),
      mSquareBitmap(nullptr)
{
    // Loaded in the constructor, so rect, which the base editor reports as the window size, is
    // already right before any open.
    mBackground = new CBitmap(CResourceDescription(kBackgroundPicture));
    rect.top = 0;
    rect.left = 0;
    rect.bottom = static_cast<VstInt16>(mBackground->getHeight());
    rect.right = static_cast<VstInt16>(mBackground->getWidth());
}

Editor::~Editor()
{
    // A host that never closed the window: take it down first.
    if (frame)
        close();
    // mGraph releases the graphs: no UpdateGraph or RedrawGraph can run now,
    // the effect is going.
    if (mBackground)
    {
        mBackground->forget();
        mBackground = nullptr;
    }
}

BaseDLL* Editor::Effect() const
{
    return static_cast<BaseDLL*>(effect);
}

CRect Editor::PanelRect(int inIndex, double inWidth)
{
    // Integer division spreads the panels down the right half: inIndex 0 to 4 give j = 0, 78, 156,
    // 235, 313, and each panel is 63 pixels high.
    const int j = 470 * inIndex / 6;
    return CRect(41 * inWidth / 80, 67 + j, 39 * inWidth / 40, 130 + j);
}

bool Editor::open(void* inParent)
{
    // A host that opens twice gets one window, built afresh.
    if (frame)
        close();
    AEffGUIEditor::open(inParent);
    BaseDLL* effect = Effect();
    const double w = mBackground->getWidth();
    const double h = mBackground->getHeight();

    frame = new CFrame(CRect(0, 0, w, h), inParent, this);
    frame->setBackground(mBackground);
    mGroups = new ViewGroups(frame);

    mSineBitmap = new CBitmap(CResourceDescription(kSinePicture));
    mSawBitmap = new CBitmap(CResourceDescription(kSawPicture));
    mSquareBitmap = new CBitmap(CResourceDescription(kSquarePicture));

    for (int i = 0; i < kNumControlPoints; ++i)
    {
        mCPEdit[i] = new CPParamEdit(PanelRect(i, w), this, PointParamIndex(i, 0), i, mSineBitmap,
                                     mSawBitmap, mSquareBitmap);
        // Only the first NumCPs panels get values and are attached now; the rest stay built but
        // hidden until setParameter for kParamNumCPs attaches them.
        if (i < PanProgram::NumCPsFromValue(effect->getParameter(kParamNumCPs)))
        {
            // Panels show display units, so each stored normalized value goes through its law
            // first.
            for (unsigned k = 0; k < CPParams::kNumPointParameters; ++k)
                mCPEdit[i]->SetParamValue(static_cast<int32_t>(k),
                                          DisplayOfValue(k, effect->getParameter(PointParamIndex(
                                                                i, static_cast<int>(k)))));
            mCPEdit[i]->Attach(mGroups);
        }
    }

    GraphView* graph =
        new GraphView(CRect(w / 40, 68, 39 * w / 80 + 1, 408), this, 2, effect, mCPEdit, frame);
    // Published before the first UpdateGraph, so refreshes from other threads reach the new graph.
    mGraph.Publish(graph);
    mGroups->AddView(graph, 0);
    // Fills the graph's cached positions before its first draw.
    UpdateGraph();

    mShapeEdit = new WaveShapeEdit(CRect(w / 4, 419, 39 * w / 80, 442), this, kParamInterpShape,
                                   mSineBitmap, mSawBitmap, mSquareBitmap);
    mGroups->AddView(mShapeEdit, 0);
    mShapeEdit->setValue(effect->getParameter(kParamInterpShape));

    mShapeLabel = new Label(CRect(w / 40, 419, w / 4, 442), kRightText);
    mShapeLabel->setFont(kNormalFontSmall);
    mShapeLabel->setFontColor(MakeCColor(127, 127, 127, 255));
    mShapeLabel->setBackColor(kBlackCColor);
    mShapeLabel->setFrameColor(kBlackCColor);
    mShapeLabel->SetText("Interpolation Shape:");
    mGroups->AddView(mShapeLabel, 0);

    mHelp = new Help(CRect(0, 0, w, 454), CRect(w / 3, 254, w - w / 3, 272), mGroups, gHelpLines,
                     gAboutLines, kHelpTitle, kAboutTitle, kNumAboutLines, kLinesPerPage,
                     kLineHeight, kNormalFontBig);
    // Added last and directly to the frame, so it lies above the grouped views.
    frame->addView(mHelp);

    mGroups->ShowGroup(0);
    return true;
}

void Editor::close()
{
    // Without a frame the window was never opened and there is nothing to release.
    AEffGUIEditor::close();
    if (!frame)
        return;
    mGroups->HideGroup(0);
    // Out of the frame the graph draws no more; refreshes from other
    // threads touch only its cached positions.
    if (GraphView* graph = mGraph.Get())
        graph->ReleasePictures();
    // Drops earlier graphs that no refresh can still be using; the current one stays published so
    // calls from other threads still find a live object.
    mGraph.ReleaseUnused();
    // true makes the frame forget the overlay as it removes it.
    frame->removeView(mHelp, true);
    mHelp = nullptr;

    mSineBitmap->forget();
    mSawBitmap->forget();
    mSquareBitmap->forget();
    mSineBitmap = mSawBitmap = mSquareBitmap = nullptr;
    mShapeEdit->forget();
    mShapeEdit = nullptr;
    mShapeLabel->forget();
    mShapeLabel = nullptr;
    for (CPParamEdit*& panel : mCPEdit)
        if (panel)
        {
            panel->forget();
            panel = nullptr;
        }
    delete mGroups;
    mGroups = nullptr;

    // Cleared last, so open, the destructor and setParameter all see a closed window.
    frame->forget();
    frame = nullptr;
}

void Editor::setParameter(VstInt32 inIndex, float inValue)
{
    if (!applyOnThisThread(inIndex))
        return;
    if (!frame)
        return;
    if (inIndex == kParamNumCPs)
    {
        // Points below the shown count are attached, the others detached, so lowering the count
        // hides panels without destroying them.
        const int shown = PanProgram::NumCPsFromValue(inValue);
        for (int i = 0; i < kNumControlPoints; ++i)
        {
            if (i < shown)
                mCPEdit[i]->Attach(mGroups);
            else
                mCPEdit[i]->Detach(mGroups);
        }
    }
    else if (inIndex == kParamInterpShape)
    {
        mShapeEdit->setValue(inValue);
    }
    else if (IsPointParamIndex(inIndex))
    {
        const unsigned k = KindOfParamIndex(inIndex);
        // Index 25, for example, gives point (25 - 2) / 10 = 2 and k = 3, that point's pitch-LFO
        // rate.
        mCPEdit[PointOfParamIndex(inIndex)]->SetParamValue(static_cast<int32_t>(k),
                                                           DisplayOfValue(k, inValue));
    }
}

void Editor::valueChanged(CControl* inControl)
{
    if (!inControl || !effect)
        return;
    const int32_t tag = inControl->getTag();
    const float value = inControl->getValue();
    // The shape selector reports a normalized value and is passed on as it is; value fields report
    // display units. Other tags, kParamNumCPs among them, set nothing.
    if (tag == kParamInterpShape)
        effect->setParameterAutomated(tag, value);
    else if (IsPointParamIndex(tag))
        effect->setParameterAutomated(tag, ValueOfDisplay(KindOfParamIndex(tag), value));
}

void Editor::UpdateGraph()
{
    // Runs only if a graph is published; it touches just the cached positions, so it may be called
    // from any thread.
    mGraph.Use([](GraphView* inGraph) { inGraph->UpdatePositions(); });
}

void Editor::RedrawGraph()
{
    // Counts a redraw request that the graph's idle turns into a repaint.
    mGraph.Use([](GraphView* inGraph) { inGraph->setDirty(true); });
}
