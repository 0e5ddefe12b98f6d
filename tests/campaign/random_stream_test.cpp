// The case's random numbers: the same bits on every platform, from the seed
// and the case number alone, and distributed as they say.
#include <gtest/gtest.h>

#include <cmath>

#include "campaign/random_stream.h"

using campaign::RandomStream;

TEST(RandomStream, GivesTheSameBitsWhereverItRuns) {
    // Pinned values (the first two from an independent rendering of
    // splitmix64 and xoshiro256**): a change that moves them would give a
    // campaign other dispersions than it had.
    RandomStream s(20261218);
    EXPECT_EQ(s.next(), 18066234462244323167ULL);
    RandomStream c = RandomStream::forCase(20261218, 17);
    EXPECT_EQ(c.uniform01(), 0x1.83b8915fa4f31p-1);
    EXPECT_EQ(c.normal(0.0, 1.0), 0x1.d0e41f9505d9bp-1);
}

TEST(RandomStream, CasesAndSeedsGiveStreamsOfTheirOwn) {
    const double a = RandomStream::forCase(1, 1).uniform01();
    EXPECT_EQ(RandomStream::forCase(1, 1).uniform01(), a);
    EXPECT_NE(RandomStream::forCase(1, 2).uniform01(), a);
    EXPECT_NE(RandomStream::forCase(2, 1).uniform01(), a);
}

TEST(RandomStream, NormalAndUniformHaveTheirMomentsAndRange) {
    RandomStream s(5);
    const int n = 200000;
    double sum = 0, sum2 = 0, lo = 1e9, hi = -1e9;
    for (int i = 0; i < n; ++i) {
        const double x = s.normal(3.0, 2.0);
        sum += x;
        sum2 += x * x;
        const double u = s.uniform(-1.0, 4.0);
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    const double mean = sum / n, sd = std::sqrt(sum2 / n - mean * mean);
    EXPECT_NEAR(mean, 3.0, 0.02);
    EXPECT_NEAR(sd, 2.0, 0.02);
    EXPECT_GE(lo, -1.0);
    EXPECT_LT(hi, 4.0);
    EXPECT_LT(lo, -0.999);
    EXPECT_GT(hi, 3.999);
}

TEST(RandomStream, PortableLogAgreesWithTheLibrary) {
    for (double x : {1e-300, 1e-9, 0.001, 0.3, 0.5, 0.70710678, 0.9999, 1.0, 1.5, 2.0, 10.0, 1e12})
        EXPECT_NEAR(campaign::portableLog(x), std::log(x),
                    4e-16 * std::max(1.0, std::fabs(std::log(x))))
            << x;
}
