// The random numbers of one case: xoshiro256** seeded through splitmix64,
// with the uniform and normal transforms written here from arithmetic and
// square roots alone, so that a case draws the same values on every platform,
// compiler and library version.
#pragma once

#include <cstdint>

namespace campaign {

class RandomStream {
  public:
    explicit RandomStream(uint64_t seed);
    // The stream of one case: from the campaign's seed and the case number alone.
    static RandomStream forCase(uint64_t campaignSeed, long caseNumber);

    uint64_t next();
    // A stream of its own for each dispersion (taken in file order), so that
    // how many numbers one dispersion uses never moves another's values.
    RandomStream split() { return RandomStream(next()); }

    double uniform01();                   // [0, 1), 53 bits
    double uniform(double lo, double hi); // [lo, hi)
    double normal(double mean, double deviation);

  private:
    uint64_t s_[4];
};

// The natural logarithm of x > 0 from the exponent and an atanh series: the
// same bits everywhere (the libraries' log may differ in the last bit).
double portableLog(double x);

} // namespace campaign
