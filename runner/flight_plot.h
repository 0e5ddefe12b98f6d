// One picture of a flight: altitude, airspeed, Mach, dynamic pressure and
// load factor of the focus vessel against time, with the run's events marked.
#pragma once

#include <string>
#include <vector>

#include "runner/flight_record.h"

namespace runner {

struct PlotEvent {
    double t = 0.0;
    std::string label;
};

// The events worth a mark: stages and shield leaving (created vessels named
// after the focus vessel), touchdowns and focus changes, from event log lines.
std::vector<PlotEvent> plotEvents(const std::vector<std::string>& eventLines,
                                  const std::string& focusName);

// False with *error when there is nothing to plot or the file cannot be written.
bool writeFlightPlot(const std::vector<FlightSample>& series, const std::vector<PlotEvent>& events,
                     const std::string& title, const std::string& path,
                     std::string* error = nullptr);

} // namespace runner
