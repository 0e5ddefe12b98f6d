#include "campaign/random_stream.h"

#include <cmath>

namespace campaign {

namespace {

uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

} // namespace

RandomStream::RandomStream(uint64_t seed) {
    for (uint64_t& s : s_)
        s = splitmix64(seed);
}

RandomStream RandomStream::forCase(uint64_t campaignSeed, long caseNumber) {
    uint64_t x = campaignSeed;
    const uint64_t a = splitmix64(x);
    uint64_t c = static_cast<uint64_t>(caseNumber);
    return RandomStream(a ^ splitmix64(c));
}

uint64_t RandomStream::next() {
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

double RandomStream::uniform01() {
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

double RandomStream::uniform(double lo, double hi) {
    return lo + (hi - lo) * uniform01();
}

// Marsaglia's polar method: needs only a logarithm and a square root, both
// exact here (sqrt is correctly rounded by IEEE 754).
double RandomStream::normal(double mean, double deviation) {
    for (;;) {
        const double u = 2.0 * uniform01() - 1.0, v = 2.0 * uniform01() - 1.0;
        const double s = u * u + v * v;
        if (s <= 0.0 || s >= 1.0) continue;
        return mean + deviation * u * std::sqrt(-2.0 * portableLog(s) / s);
    }
}

double portableLog(double x) {
    int e = 0;
    double m = std::frexp(x, &e); // exact: x = m 2^e, m in [0.5, 1)
    if (m < 0.70710678118654752) {
        m *= 2.0;
        --e;
    }
    // log m = 2 atanh(s), s = (m - 1) / (m + 1), |s| < 0.172: 12 terms reach 1e-19.
    const double s = (m - 1.0) / (m + 1.0), s2 = s * s;
    double sum = 0.0;
    for (int k = 23; k >= 1; k -= 2)
        sum = sum * s2 + 1.0 / k;
    return 2.0 * s * sum + e * 0.69314718055994530942;
}

} // namespace campaign
