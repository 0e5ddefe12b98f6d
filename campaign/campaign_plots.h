// The campaign's pictures, from its results alone: the landing footprint on
// the runway (to scale), a histogram of each measure with its requirement's
// limits, and each measure against the dispersed input it depends on most.
#pragma once

#include <string>
#include <vector>

#include "campaign/case_result.h"

namespace campaign {

struct RunwaySize {
    double length = 0.0, width = 0.0; // m; 0: no runway known
};

// The runway the campaign's script lands on (its first `guide land`), from
// the root's bases.
RunwaySize campaignRunway(const Campaign& c, const std::string& root);

// Writes the pictures into out and returns their file names.
std::vector<std::string> drawCampaignPlots(const Campaign& c,
                                           const std::vector<CaseResult>& results,
                                           const RunwaySize& runway, const std::string& out);

} // namespace campaign
