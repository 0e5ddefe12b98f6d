// The final approach to a targeted runway, in plan (off the centreline
// against the distance from the threshold) and in profile (height against
// the same distance), the runway drawn to scale in both.
#pragma once

#include <cairo.h>
#include <vector>

#include "host/world/landing_target.h"
#include "runner/flight_record.h"

namespace runner {

// The two plots side by side between x0 and x1, from top, height high.
// Samples from the last time the vessel was beyond the window's far end on.
void drawApproach(cairo_t* cr, const std::vector<FlightSample>& series,
                  const host::LandingTarget& runway, double radius, double x0, double x1,
                  double top, double height);

} // namespace runner
