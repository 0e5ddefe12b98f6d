/*
 * Builds the Markdown report in one string: a pass over the results gives the pass rate and
 * outcomes, then follow the table of measures, a ranking of the cases for each requirement and the
 * list of failing cases. The ranking sorts by margin and the table takes its numbers from
 * measureSeries; both treat a measure without a value as not taken. The text is returned to the
 * caller, and nothing is written to disk here.
 */
#include "campaign/summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

#include "campaign/statistics.h"

namespace campaign {

namespace {

// Three decimals for ordinary sizes, but four significant digits from 1e5 up and below 1e-3, where
// a small value would otherwise print as 0.000. So 250000 gives 2.5e+05 and 0.0004 stays 0.0004,
// while zero itself prints as 0.000.
std::string fmt(double x) {
    char b[64];
    std::snprintf(b, sizeof b,
                  std::fabs(x) >= 1e5 || (x != 0 && std::fabs(x) < 1e-3) ? "%.4g" : "%.3f", x);
    return b;
}

std::string limits(const Requirement& q) {
    if (q.hasMin && q.hasMax) return fmt(q.min) + " … " + fmt(q.max);
    return q.hasMin ? "≥ " + fmt(q.min) : "≤ " + fmt(q.max);
}

} // namespace

// The distance to the nearer limit, in the measure's own unit: a value of 9 with limits 2 and 10
// gives min(7, 1) = 1, and a value of 12 gives -2.
double margin(const Requirement& q, const CaseResult& r) {
    const Measure* m = findMeasure(r, q.what);
    if (!m || !m->value) return -std::numeric_limits<double>::infinity();
    double best = std::numeric_limits<double>::infinity();
    if (q.hasMin) best = std::min(best, *m->value - q.min);
    if (q.hasMax) best = std::min(best, q.max - *m->value);
    return best;
}

Series measureSeries(const std::vector<CaseResult>& results, const std::string& name) {
    Series s;
    for (const CaseResult& r : results)
        if (const Measure* m = findMeasure(r, name); m && m->value) {
            s.values.push_back(*m->value);
            // Kept in step with values, index by index. The pointers refer to the caller's vector,
            // so the series must not outlive it or be used after it is resized.
            s.cases.push_back(&r);
        }
    return s;
}

std::string summaryText(const Campaign& c, const std::vector<CaseResult>& results,
                        const std::vector<std::string>& pictures) {
    std::string s = "# Campaign " + c.name + "\n\n";
    const long n = (long)results.size();
    long passed = 0;
    std::map<std::string, long> outcomes;
    for (const CaseResult& r : results) {
        passed += r.pass;
        ++outcomes[r.outcome];
    }
    s += "`" + c.path + "`: " + std::to_string(n) + " of " + std::to_string(c.cases) +
         " cases done, seed " + std::to_string(c.seed) + ".\n\n";
    // Returns before the pass rate and wilson95 divide by n.
    if (n == 0) return s + "No case is done yet.\n";
    const Interval w = wilson95(passed, n);
    char line[256];
    std::snprintf(line, sizeof line,
                  "**Pass rate: %ld of %ld = %.1f %%** (95 %% interval %.1f … %.1f %%, Wilson)",
                  passed, n, 100.0 * passed / n, 100.0 * w.low, 100.0 * w.high);
    s += line;
    if (c.hasMinPass) {
        // minPass is a fraction, scaled to per cent just for printing. The comparison uses the
        // unrounded rate: with 0.95 required, 9499 of 10000 prints as 95.0 % and is still MISSED.
        std::snprintf(line, sizeof line, "; required at least %.1f %%: %s", 100.0 * c.minPass,
                      (double)passed / n >= c.minPass ? "met" : "MISSED");
        s += line;
    }
    s += ".\n\nOutcomes:";
    for (const auto& [o, k] : outcomes)
        s += " " + o + " " + std::to_string(k) + ";";
    // Turns the semicolon after the last outcome into a full stop; with n > 0 there is at least
    // one outcome to end.
    s.back() = '.';
    s += "\n\n## Measures\n\n| measure | cases | 1st pct | median | 99th pct | requirement |\n"
         "|---|---:|---:|---:|---:|---|\n";
    for (const std::string& name : measureColumns(results)) {
        const Series x = measureSeries(results, name);
        if (x.values.empty()) continue;
        std::string req;
        for (const Requirement& q : c.requirements)
            if (q.what == name) req = limits(q);
        s += "| " + name + " | " + std::to_string(x.values.size()) + " | " +
             fmt(percentile(x.values, 0.01)) + " | " + fmt(percentile(x.values, 0.5)) + " | " +
             fmt(percentile(x.values, 0.99)) + " | " + req + " |\n";
    }
    s += "\n## Requirements\n";
    for (size_t i = 0; i < c.requirements.size(); ++i) {
        const Requirement& q = c.requirements[i];
        long met = 0;
        std::vector<const CaseResult*> order;
        for (const CaseResult& r : results) {
            // met runs parallel to c.requirements; a case whose list is too short for index i
            // counts as not met.
            met += r.met.size() > i && r.met[i];
            order.push_back(&r);
        }
        // Worst first. The stable sort keeps cases of equal margin in the order of the results,
        // such as several that were not measured.
        std::stable_sort(order.begin(), order.end(), [&](const CaseResult* a, const CaseResult* b) {
            return margin(q, *a) < margin(q, *b);
        });
        s += "\n### " + q.what + " " + limits(q) + ": met in " + std::to_string(met) + " of " +
             std::to_string(n) + "\n\nWorst cases:\n\n";
        for (size_t k = 0; k < order.size() && k < 3; ++k) {
            const CaseResult& r = *order[k];
            const Measure* m = findMeasure(r, q.what);
            s += "- case " + std::to_string(r.number) + ": " +
                 (m && m->value ? fmt(*m->value) : std::string("not measured")) + " (" + r.outcome +
                 (r.status.empty() ? "" : ", " + r.status) + "), replay: `hostsim campaign " +
                 c.path + " --case " + std::to_string(r.number) + "`\n";
        }
    }
    std::string failing;
    for (const CaseResult& r : results) {
        if (r.pass) continue;
        failing += "- case " + std::to_string(r.number) + ": " + r.outcome +
                   (r.status.empty() ? "" : " (" + r.status + ")");
        for (size_t i = 0; i < c.requirements.size() && i < r.met.size(); ++i)
            if (!r.met[i]) failing += ", " + c.requirements[i].what + " not met";
        failing += "\n";
    }
    s += "\n## Failing cases\n\n" + (failing.empty() ? "None.\n" : failing);
    if (!pictures.empty()) {
        s += "\n## Pictures\n\n";
        for (const std::string& p : pictures)
            s += "- [" + p + "](" + p + ")\n";
    }
    return s;
}

} // namespace campaign
