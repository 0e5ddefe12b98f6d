/*
 * Reduces pass counts and measured values to an interval, a quantile and a correlation. The
 * functions keep no state and do not call one another.
 */
#include "campaign/statistics.h"

#include <algorithm>
#include <cmath>

namespace campaign {

Interval wilson95(long k, long n) {
    const double z = 1.959963984540054, nn = (double)n, p = k / nn, z2 = z * z;
    const double centre = (p + z2 / (2 * nn)) / (1 + z2 / nn);
    const double half = z * std::sqrt(p * (1 - p) / nn + z2 / (4 * nn * nn)) / (1 + z2 / nn);
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const double h = (values.size() - 1) * p;
    const size_t i = (size_t)std::floor(h);
    // The largest value has no right-hand neighbour to interpolate with. For the values 10, 20,
    // 30, 40 and p = 0.5, h is 1.5 and the result is 20 + 0.5 * 10 = 25.
    if (i + 1 >= values.size()) return values.back();
    return values[i] + (h - i) * (values[i + 1] - values[i]);
}

double correlation(const std::vector<double>& x, const std::vector<double>& y) {
    const size_t n = std::min(x.size(), y.size());
    if (n < 2) return 0.0;
    double mx = 0, my = 0;
    for (size_t i = 0; i < n; ++i)
        mx += x[i], my += y[i];
    mx /= n;
    my /= n;
    double sxy = 0, sxx = 0, syy = 0;
    for (size_t i = 0; i < n; ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
        syy += (y[i] - my) * (y[i] - my);
    }
    // The sums need no division by n, since that factor cancels in the quotient.
    return sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0.0;
}

} // namespace campaign
