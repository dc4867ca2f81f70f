// The helix view: where its strands stand for given values, what it draws
// and how it moves with the groove phase.
#include "GraphView.h"
#include "TestHost.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using torvineltest::MakeEffect;
using torvinelwindow::PixelsOf;

// The window's helix rectangle for a background 540 pixels wide: 87 by 239.
const CRect kHelix(441, 47, 528, 286);

class HelixOnFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mEffect = MakeEffect();
        mFrame = new CFrame(CRect(0, 0, 540, 300), nullptr, nullptr);
        mView = new GraphView(kHelix, mEffect.get(), mFrame);
        mFrame->addView(mView);
    }
    void TearDown() override { mFrame->forget(); }

    void Draw() { mView->draw(mFrame->getPicture()); }

    // Runs audio so that the grooves move on.
    void Process(int inFrames)
    {
        std::vector<float> in(inFrames, 0.1f), outL(inFrames), outR(inFrames);
        std::vector<float> in2(in);
        float* ins[2] = {in.data(), in2.data()};
        float* outs[2] = {outL.data(), outR.data()};
        mEffect->processReplacing(ins, outs, inFrames);
    }

    std::unique_ptr<BaseDLL> mEffect;
    CFrame* mFrame = nullptr;
    GraphView* mView = nullptr;
};

TEST_F(HelixOnFrame, StrandEndsFollowTheRange)
{
    const struct
    {
        float mRange;
        double mBottom;
        double mTop;
    } cases[] = {{0.5f, 195.5, 43.5}, {1.0f, 226.5, 12.5}, {0.0f, 119.5, 119.5}};
    for (const auto& c : cases)
    {
        mEffect->setParameter(kRange, c.mRange);
        Draw();
        for (const CPoint* strand : {mView->PointsA(), mView->PointsB()})
        {
            EXPECT_EQ(strand[0], CPoint(43.5, c.mBottom)) << c.mRange;
            EXPECT_EQ(strand[GraphView::kNumRows - 1], CPoint(43.5, c.mTop)) << c.mRange;
        }
    }
    // Range 0 leaves the depth tilt alone.
    for (int i = 0; i < GraphView::kNumRows; ++i)
        for (const CPoint* strand : {mView->PointsA(), mView->PointsB()})
        {
            EXPECT_GE(strand[i].y, 108.5) << i;
            EXPECT_LE(strand[i].y, 130.5) << i;
        }
}

TEST_F(HelixOnFrame, StrandsCloseOnTheAxisWhateverTheFade)
{
    for (float bias : {0.0f, 0.5f, 1.0f})
        for (float loudest : {0.0f, 0.5f, 1.0f})
        {
            mEffect->setParameter(kVolumeBias, bias);
            mEffect->setParameter(kLoudestPitch, loudest);
            Draw();
            EXPECT_EQ(mView->PointsA()[0].x, 43.5);
            EXPECT_EQ(mView->PointsB()[0].x, 43.5);
            EXPECT_EQ(mView->PointsA()[GraphView::kNumRows - 1].x, 43.5);
            EXPECT_EQ(mView->PointsB()[GraphView::kNumRows - 1].x, 43.5);
            // The strands stand opposite each other about the axis.
            for (int i = 0; i < GraphView::kNumRows; ++i)
                EXPECT_NEAR(mView->PointsA()[i].x + mView->PointsB()[i].x, 87.0, 1.0);
        }
}

TEST_F(HelixOnFrame, ProjectionIsObliqueAndCentred)
{
    EXPECT_EQ(mView->ProjectPoint({0, 0, 0}), CPoint(43.5, 119.5));
    // 4 model units span the view; depth lifts by an eighth of itself.
    EXPECT_EQ(mView->ProjectPoint({1, 0, 0}), CPoint(43.5 + 21, 119.5));
    EXPECT_EQ(mView->ProjectPoint({0, 1, 0}), CPoint(43.5, 119.5 - 59));
    EXPECT_EQ(mView->ProjectPoint({0, 0, 8}), CPoint(43.5, 119.5 - 59));
    EXPECT_EQ(mView->ProjectPoint({-1, -1, 0}), CPoint(43.5 - 21, 119.5 + 59));
}

TEST_F(HelixOnFrame, DrawsGreenLinesOnBlackInsideItsRectangle)
{
    CDrawContext* picture = mFrame->getPicture();
    picture->setFillColor(kBlueCColor);
    picture->drawRect(CRect(0, 0, 540, 300), kDrawFilled);
    Draw();
    EXPECT_EQ(PixelAt(picture, 441, 47), kBlackCColor);
    EXPECT_EQ(PixelAt(picture, 527, 285), kBlackCColor);
    EXPECT_GT(CountPixels(picture, kHelix, kGreenCColor), 150);
    // The rest of the picture is untouched.
    EXPECT_EQ(PixelAt(picture, 440, 47), kBlueCColor);
    EXPECT_EQ(PixelAt(picture, 528, 200), kBlueCColor);
    EXPECT_EQ(PixelAt(picture, 480, 286), kBlueCColor);
    // The first strand starts at the middle of the bottom edge, the second
    // ends at the middle of the top edge.
    EXPECT_EQ(PixelAt(picture, 441 + 43, 285), kGreenCColor);
    EXPECT_EQ(PixelAt(picture, 441 + 43, 47), kGreenCColor);
}

TEST_F(HelixOnFrame, TurnsWhileTheGroovesMoveAndStandsStillAtSpeedZero)
{
    mEffect->resume();
    mEffect->setParameter(kSpeed, 0.9f); // 5 Hz
    Process(512);
    mFrame->updateNow();
    const std::string before = PixelsOf(mFrame->getPicture(), kHelix);
    Process(512);
    mFrame->updateNow(); // not dirty yet: no idle since
    EXPECT_EQ(PixelsOf(mFrame->getPicture(), kHelix), before);
    mView->onIdle();
    mFrame->updateNow();
    EXPECT_NE(PixelsOf(mFrame->getPicture(), kHelix), before);

    mEffect->setParameter(kSpeed, 0.5f); // 0 Hz
    Process(512);
    mView->onIdle();
    mFrame->updateNow();
    const std::string still = PixelsOf(mFrame->getPicture(), kHelix);
    Process(4096);
    mView->onIdle();
    mFrame->updateNow();
    EXPECT_EQ(PixelsOf(mFrame->getPicture(), kHelix), still);
}

TEST_F(HelixOnFrame, WantsIdleTimeAndCopiesShareTheirPicture)
{
    EXPECT_TRUE(mView->getWantsIdle());
    EXPECT_TRUE(mView->isTypeOf("GraphView"));
    EXPECT_TRUE(mView->isTypeOf("CControl"));
    // A copy and its original may go in either order.
    GraphView* first = static_cast<GraphView*>(mView->newCopy());
    GraphView* second = static_cast<GraphView*>(first->newCopy());
    first->draw(mFrame->getPicture());
    first->forget();
    second->draw(mFrame->getPicture());
    mFrame->removeView(mView, true);
    second->draw(mFrame->getPicture());
    second->forget();
    mView = nullptr;
}

} // namespace
