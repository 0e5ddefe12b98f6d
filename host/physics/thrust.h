// Thruster output: thrust with the ambient-pressure rule and propellant flow.
#pragma once

namespace host {

struct ThrusterParams {
    double max0 = 0.0;   // vacuum thrust, N
    double isp0 = 0.0;   // vacuum specific impulse, m/s (0: no consumption)
    double ispRef = 0.0; // specific impulse at pRef (0: thrust independent of pressure)
    double pRef = 101400.0;
    double efficiency = 1.0; // of the feeding tank
};

struct ThrusterOutput {
    double thrust = 0.0; // N
    double flow = 0.0;   // kg/s
};

// thrust = max0 level max(0, 1 - p k), k = (isp0 - ispRef) / (pRef isp0);
// flow = max0 level / (efficiency isp0), independent of pressure.
ThrusterOutput thrusterOutput(const ThrusterParams& params, double level, double pressure);

} // namespace host
