// The dispersed values of one case and how they reach its flight: drawn from
// the case's own random stream, applied to the loaded world and to the
// script's commands, the same way on every engine.
#pragma once

#include <string>
#include <vector>

#include "campaign/campaign_file.h"
#include "host/world/world.h"
#include "runner/script.h"

namespace campaign {

// One value per dispersion, in the file's order.
std::vector<double> drawCase(const Campaign& c, long number);

// Applies the values to a world just loaded from the campaign's scenario.
// False with *error ("CAMPAIGN:LINE: reason") when a dispersion names a
// vessel or tank the world lacks, or moves a landed vessel's start.
bool applyToWorld(const Campaign& c, const std::vector<double>& values, host::World& world,
                  std::string* error);

// Moves the script lines' times: an offset goes to the delay of the last
// `after` of the line's chain, else to the line's time (neither below 0).
// False with *error when the script has no command on that line.
bool applyToScript(const Campaign& c, const std::vector<double>& values,
                   std::vector<runner::Command>& commands, std::string* error);

} // namespace campaign
