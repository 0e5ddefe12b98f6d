/*
 * Scales a thruster's vacuum figures by level and ambient pressure, keeping no state between
 * calls.
 */
#include "host/physics/thrust.h"

namespace host {

ThrusterOutput thrusterOutput(const ThrusterParams& params, double level, double pressure) {
    ThrusterOutput out;
    if (level <= 0.0 || params.max0 <= 0.0) return out;
    double factor = 1.0;
    if (params.ispRef > 0.0 && params.isp0 > 0.0 && params.pRef > 0.0) {
        // With isp0 4000, ispRef 3000 and pRef 100000, k is 2.5e-6; at pressure 100000 the factor
        // is 0.75, which is ispRef / isp0.
        const double k = (params.isp0 - params.ispRef) / (params.pRef * params.isp0);
        factor = 1.0 - pressure * k;
        if (factor < 0.0) factor = 0.0;
    }
    out.thrust = params.max0 * level * factor;
    const double eff = params.efficiency > 0.0 ? params.efficiency : 1.0;
    if (params.isp0 > 0.0) out.flow = params.max0 * level / (eff * params.isp0);
    return out;
}

} // namespace host
