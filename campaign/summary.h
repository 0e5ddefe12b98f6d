// A campaign's summary (summary.md) built from its results alone, so that it
// can be made from any subset of the cases.
#pragma once

#include <string>
#include <vector>

#include "campaign/case_result.h"

namespace campaign {

// The summary in Markdown: the pass rate with its Wilson interval, the
// outcomes, the 1st, 50th and 99th percentiles of every measure, the worst
// cases for each requirement with the command that replays each, and the
// pictures (names of files in the same folder).
std::string summaryText(const Campaign& c, const std::vector<CaseResult>& results,
                        const std::vector<std::string>& pictures);

// How far a case is inside a requirement's limits (negative: outside; the
// lowest possible when its measure was not taken).
double margin(const Requirement& q, const CaseResult& r);

// The values of one measure among the results, with their cases.
struct Series {
    std::vector<double> values;
    std::vector<const CaseResult*> cases;
};
Series measureSeries(const std::vector<CaseResult>& results, const std::string& name);

} // namespace campaign
