// What a case measures of the campaign's vessel: its touchdown (from the
// host's touchdown event), the peaks of its flight (watched every frame),
// the propellant left in each tank at the end, and the case's CPU time.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/world/world.h"

namespace campaign {

struct Measure {
    std::string name;
    std::optional<double> value; // none: not measured (no touchdown, say)
};
using Measures = std::vector<Measure>;

// Names: touchdown.time (s), touchdown.lon, touchdown.lat (degrees),
// touchdown.along (m past the threshold), touchdown.off (m right of the
// centreline; both while a runway is targeted), touchdown.sink (m/s down),
// touchdown.groundspeed (m/s), peak.g (the whole flight), peak.g.air (while
// the dynamic pressure is above 10 Pa: burns in vacuum left out), peak.dynp (Pa), peak.heating
// (sqrt(rho) V^3, kg^0.5 m^1.5 s^-3), propellant (kg, all tanks),
// propellant.N (kg in tank N), cpu (s).
bool isMeasureName(const std::string& name);
std::string measureNames();
// Where a measure goes among the others: the fixed ones in the order above,
// then the tanks by number.
int measureRank(const std::string& name);

class MeasureWatch {
  public:
    explicit MeasureWatch(std::string vessel) : vessel_(std::move(vessel)) {}
    const std::string& vessel() const { return vessel_; }
    // After every frame.
    void frame(host::World& world);
    // At the end of the flight; cpu in seconds.
    Measures finish(host::World& world, double cpu) const;
    // The vessel at rest on the ground at the end.
    bool landed(host::World& world) const;

  private:
    std::string vessel_;
    double peakG_ = 0.0, peakGAir_ = 0.0, peakDynp_ = 0.0, peakHeating_ = 0.0;
};

} // namespace campaign
