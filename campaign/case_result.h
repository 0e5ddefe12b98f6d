// One case's result: its number, dispersed values, outcome, measures and
// requirements met; as a JSON line (kept per case) and a CSV row.
#pragma once

#include <string>
#include <vector>

#include "campaign/campaign_file.h"
#include "campaign/measures.h"

namespace campaign {

struct CaseResult {
    long number = 0;
    std::vector<double> inputs; // in the campaign's dispersion order
    // landed (at rest), airborne (at the end time), error, timeout
    std::string outcome;
    std::string status; // for an error: "exit N" or "signal N"
    Measures measures;
    std::vector<bool> met; // per requirement, in the campaign's order
    bool pass = false;
};

// Sets met and pass from the measures: a requirement is met when its measure
// was taken and lies within its limits; a case passes when it flew to its
// end (landed or airborne) and meets every requirement.
void judge(const Campaign& c, CaseResult& r);

const Measure* findMeasure(const CaseResult& r, const std::string& name);

// One line, no line feed. Numbers in their shortest exact form.
std::string toJsonLine(const Campaign& c, const CaseResult& r);
// False when the line is not one of this campaign's results.
bool fromJsonLine(const Campaign& c, const std::string& line, CaseResult* r);

// The measures any of the results has, in measure order.
std::vector<std::string> measureColumns(const std::vector<CaseResult>& results);
std::string csvHeader(const Campaign& c, const std::vector<std::string>& measures);
std::string csvRow(const Campaign& c, const CaseResult& r,
                   const std::vector<std::string>& measures);

// The same number as the JSON line writes it.
std::string numberText(double x);

} // namespace campaign
