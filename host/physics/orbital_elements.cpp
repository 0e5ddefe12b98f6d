/*
 * Converts a position and velocity into orbital elements and, on request, further orbit
 * parameters. Both vectors first have y and z swapped, so the usual right-handed formulas apply
 * with the pole on z. The angular momentum then fixes the plane, the eccentricity vector fixes
 * shape and periapsis, and the anomalies follow from these. Outputs are reset before any check, so
 * an early return leaves unset fields at their initial values.
 */
#include "host/physics/orbital_elements.h"

#include <cmath>

#include "host/physics/frames.h"

namespace host {

bool elementsFromState(const VECTOR3& pos, const VECTOR3& vel, double mu, ELEMENTS& el,
                       ORBITPARAM* prm) {
    el = ELEMENTS{};
    if (prm) *prm = ORBITPARAM{};
    // Right-handed working frame with z along the global +y pole.
    const VECTOR3 r = _V(pos.x, pos.z, pos.y);
    const VECTOR3 v = _V(vel.x, vel.z, vel.y);
    const double rl = length(r);
    if (rl <= 0.0 || mu <= 0.0) return false;
    const VECTOR3 h = crossp(r, v);
    const double hl = length(h);
    const double v2 = dotp(v, v);
    const VECTOR3 ev = (r * (v2 - mu / rl) - v * dotp(r, v)) / mu;
    const double e = length(ev);
    // Vis-viva solved for a: v2 = mu / rl gives a = rl, and a speed above escape makes a negative.
    const double a = 1.0 / (2.0 / rl - v2 / mu);
    if (hl <= 1e-9 * rl * (std::sqrt(v2) + 1.0)) {
        // Straight up or down (or at rest): a radial orbit, no plane.
        el.a = a;
        el.e = e;
        if (prm) {
            prm->PeD = a > 0.0 ? a * (1.0 - e) : 0.0;
            prm->ApD = a > 0.0 ? a * (1.0 + e) : 0.0;
            prm->Lec = a * e;
        }
        return true;
    }
    const double cosi = h.z / hl;
    const double i = std::acos(cosi > 1.0 ? 1.0 : (cosi < -1.0 ? -1.0 : cosi));

    // Node line (the x axis for an equatorial orbit) and the in-plane basis.
    const VECTOR3 n = _V(-h.y, h.x, 0.0);
    const double nl = length(n);
    const bool equatorial = nl < 1e-12 * hl;
    const double theta = equatorial ? 0.0 : wrapTwoPi(std::atan2(n.y, n.x));
    const VECTOR3 p = equatorial ? _V(1, 0, 0) : n / nl;
    const VECTOR3 q = crossp(h / hl, p);
    const double u = std::atan2(dotp(r, q), dotp(r, p)); // argument of latitude
    const bool circular = e < 1e-10;
    // A circular orbit has no periapsis direction, so anomalies are counted from the node line
    // instead.
    const double argPe = circular ? 0.0 : std::atan2(dotp(ev, q), dotp(ev, p));
    const double tra = wrapTwoPi(u - argPe);

    double eca = 0.0, mna = 0.0;
    if (e < 1.0) {
        eca = wrapTwoPi(std::atan2(std::sqrt(1.0 - e * e) * std::sin(tra), e + std::cos(tra)));
        mna = wrapTwoPi(eca - e * std::sin(eca));
    } else {
        // The signed anomaly makes mna negative on the inbound leg, so PeT below is then a
        // positive time to go.
        const double nu = wrapPi(tra);
        const double k = std::sqrt((e - 1.0) / (e + 1.0)) * std::tan(nu * 0.5);
        // atanh is infinite at 1 and -1, which rounding can reach near the asymptote, hence the
        // clamp.
        eca = 2.0 * std::atanh(k > 0.999999999999 ? 0.999999999999
                                                  : (k < -0.999999999999 ? -0.999999999999 : k));
        mna = e * std::sinh(eca) - eca;
    }

    el.a = a;
    el.e = e;
    el.i = i;
    el.theta = theta;
    el.omegab = wrapTwoPi(theta + argPe);
    el.L = wrapTwoPi(el.omegab + mna);

    if (prm) {
        const double meanMotion = std::sqrt(mu / std::fabs(a * a * a));
        prm->SMi = e < 1.0 ? a * std::sqrt(1.0 - e * e) : std::fabs(a) * std::sqrt(e * e - 1.0);
        prm->PeD = a * (1.0 - e);
        prm->ApD = e < 1.0 ? a * (1.0 + e) : 0.0;
        prm->MnA = mna;
        prm->TrA = tra;
        prm->MnL = el.L;
        prm->TrL = wrapTwoPi(theta + u);
        prm->EcA = eca;
        prm->Lec = a * e;
        if (e < 1.0) {
            prm->T = PI2 / meanMotion;
            prm->PeT = (PI2 - mna) / meanMotion;
            // Wrapping selects the next apoapsis: mna = 3 pi / 2 gives -pi / 2, wrapped to 3 pi /
            // 2, or three quarters of a period.
            prm->ApT = wrapTwoPi(PI - mna) / meanMotion;
        } else {
            prm->PeT = -mna / meanMotion;
        }
    }
    return true;
}

} // namespace host
