/*
 * Computes two drag coefficients purely from their arguments and exports each through a thin
 * OAPIFUNC wrapper that passes them on in the same order.
 */
#include "host/physics/drag_laws.h"

#include <cmath>

#include "OrbiterAPI.h"

namespace host {

double inducedDrag(double cl, double aspectRatio, double efficiency) {
    const double d = PI * aspectRatio * efficiency;
    return d != 0.0 ? cl * cl / d : 0.0;
}

double waveDrag(double mach, double m1, double m2, double m3, double cmax) {
    if (mach < m1) return 0.0;
    if (mach < m2) return m2 > m1 ? cmax * (mach - m1) / (m2 - m1) : cmax;
    if (mach <= m3) return cmax;
    const double den = mach * mach - 1.0;
    const double num = m3 * m3 - 1.0;
    // The root needs both terms positive, so an m3 of 1 or below holds cmax here instead of
    // decaying.
    if (den <= 0.0 || num <= 0.0) return cmax;
    return cmax * std::sqrt(num / den);
}

} // namespace host

OAPIFUNC double oapiGetInducedDrag(double cl, double A, double e) {
    return host::inducedDrag(cl, A, e);
}

OAPIFUNC double oapiGetWaveDrag(double M, double M1, double M2, double M3, double cmax) {
    return host::waveDrag(M, M1, M2, M3, cmax);
}
