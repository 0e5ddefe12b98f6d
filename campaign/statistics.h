// The statistics a campaign summary states.
#pragma once

#include <vector>

namespace campaign {

struct Interval {
    double low = 0.0, high = 0.0;
};

// The Wilson score interval of a pass rate k of n at 95 % (n > 0).
Interval wilson95(long k, long n);

// The p-quantile (0..1) of the values, linear between order statistics
// (the values need not be sorted; at least one).
double percentile(std::vector<double> values, double p);

// Pearson's correlation of two series of equal length (0 when either is constant).
double correlation(const std::vector<double>& x, const std::vector<double>& y);

} // namespace campaign
