// The replacement of non-finite input samples that both effects hear as
// silence.
#include "FiniteSamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kMax = std::numeric_limits<float>::max();
constexpr float kTiny = std::numeric_limits<float>::denorm_min();
} // namespace

TEST(CopyFinite, MakesNaNAndInfinitiesZeroAndKeepsEveryFiniteSampleBitForBit)
{
    const std::vector<float> in = {0.5f,  kNaN,  -0.0f, kInf, -kInf, kMax,
                                   -kMax, kTiny, -1.0f, 3.0f, -kNaN};
    const std::vector<float> expected = {0.5f,  0.0f,  -0.0f, 0.0f, 0.0f, kMax,
                                         -kMax, kTiny, -1.0f, 3.0f, 0.0f};
    std::vector<float> out(in.size(), 7.0f);
    CopyFinite(in.data(), out.data(), static_cast<int64_t>(in.size()));
    // Bit for bit on purpose, here and below: -0 must stay -0.
    for (size_t i = 0; i < in.size(); ++i)
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
        EXPECT_EQ(std::memcmp(&out[i], &expected[i], sizeof(float)), 0) << i;

    // In place, as a caller that cleans its own buffer does; a count of 0
    // touches nothing.
    std::vector<float> same = in;
    CopyFinite(same.data(), same.data(), static_cast<int64_t>(same.size()));
    for (size_t i = 0; i < same.size(); ++i)
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
        EXPECT_EQ(std::memcmp(&same[i], &expected[i], sizeof(float)), 0) << i;
    CopyFinite(in.data(), out.data() + 1, 0);
    EXPECT_EQ(out[1], 0.0f);
}
