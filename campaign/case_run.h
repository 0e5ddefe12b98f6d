// One case flown in this process (one world per process): the campaign's
// scenario and script with the case's dispersions, measured to its end.
#pragma once

#include <string>

#include "campaign/campaign_file.h"
#include "runner/options.h"

namespace campaign {

// Flies case `number` with hostsim's outputs as `outputs` asks (--record,
// --plot, --events, --hud, ...; the root too). The result's JSON line goes
// to resultPath (written whole), or to standard output when it is empty.
// Returns the run's exit status: 0 when the flight ran to its end.
int runCase(const Campaign& c, long number, runner::Options outputs, const std::string& resultPath);

// Loads the campaign's scenario and script once and applies the first case's
// dispersions to them: what a case would stop on (a scenario that does not
// load, a vessel or script line that is not there) stops the campaign before
// any case runs. False with *error naming the file and line.
bool checkCampaignFlight(const Campaign& c, const std::string& root, std::string* error);

} // namespace campaign
