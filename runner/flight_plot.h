// One picture of a flight: altitude, airspeed, Mach, dynamic pressure and
// load factor of the focus vessel against time, with the run's events marked,
// below them its ground track with the surface bases, and the final approach
// to a targeted runway.
#pragma once

#include <string>
#include <vector>

#include "host/report/event_log.h"
#include "host/world/landing_target.h"
#include "runner/flight_record.h"

namespace runner {

struct PlotEvent {
    double t = 0.0;
    std::string label;
};

// A place to mark on the ground track (degrees).
struct PlotPlace {
    std::string name;
    double lon = 0.0, lat = 0.0;
};

// The events worth a mark: stages and shield leaving (created vessels named
// after the focus vessel), touchdowns and messages, from the event log's
// entries (their fields as logged, so any name matches itself).
std::vector<PlotEvent> plotEvents(const std::vector<host::Event>& events,
                                  const std::string& focusName);

// A targeted runway (and the planet's radius) adds the final approach to it
// in plan and profile at the bottom.
struct PlotRunway {
    host::LandingTarget target;
    double radius = 0.0;
};

// Labels and the title show whatever bytes the names hold (ill-formed UTF-8 as
// U+FFFD). False with *error when there is nothing to plot, the drawing fails
// or the file cannot be written.
bool writeFlightPlot(const std::vector<FlightSample>& series, const std::vector<PlotEvent>& events,
                     const std::string& title, const std::string& path,
                     std::string* error = nullptr, const std::vector<PlotPlace>& places = {},
                     const PlotRunway* runway = nullptr);

} // namespace runner
