#include "host/physics/kepler.h"

#include <cmath>

namespace host {
namespace {

// Stumpff's functions c2(z) = (1 - cos sqrt z) / z and
// c3(z) = (sqrt z - sin sqrt z) / sqrt z^3, continued to z < 0 by cosh and
// sinh; near 0 by their series, where the closed forms lose digits.
void stumpff(double z, double& c2, double& c3) {
    if (std::fabs(z) < 0.1) {
        c2 = 1.0 / 2 - z / 24 * (1 - z / 30 * (1 - z / 56 * (1 - z / 90 * (1 - z / 132))));
        c3 = 1.0 / 6 - z / 120 * (1 - z / 42 * (1 - z / 72 * (1 - z / 110 * (1 - z / 156))));
    } else if (z > 0.0) {
        const double s = std::sqrt(z);
        c2 = (1.0 - std::cos(s)) / z;
        c3 = (s - std::sin(s)) / (z * s);
    } else {
        const double s = std::sqrt(-z);
        c2 = (1.0 - std::cosh(s)) / z;
        c3 = (std::sinh(s) - s) / (-z * s);
    }
}

} // namespace

bool keplerStep(VECTOR3& pos, VECTOR3& vel, double mu, double dt) {
    const double r0 = length(pos);
    if (!(r0 > 0.0) || !(mu > 0.0)) return false;
    if (dt == 0.0) return true;
    // Universal variables: chi measures the way along the orbit, alpha is
    // the reciprocal of the semi-major axis (0 for a parabola).
    const double sqrtMu = std::sqrt(mu);
    const double sigma = dotp(pos, vel) / sqrtMu;
    const double alpha = 2.0 / r0 - dotp(vel, vel) / mu;
    double chi = alpha > 0.0 ? sqrtMu * alpha * dt : sqrtMu * dt / r0;
    double z = 0.0, c2 = 0.5, c3 = 1.0 / 6, r = r0;
    // Newton's method on Kepler's equation sqrt(mu) t = F(chi), whose slope is r.
    for (int i = 0; i < 50; ++i) {
        z = alpha * chi * chi;
        stumpff(z, c2, c3);
        const double chi2 = chi * chi;
        r = chi2 * c2 + sigma * chi * (1.0 - z * c3) + r0 * (1.0 - z * c2);
        const double t = chi2 * chi * c3 + sigma * chi2 * c2 + r0 * chi * (1.0 - z * c3);
        const double step = (sqrtMu * dt - t) / r;
        chi += step;
        if (std::fabs(step) <= 1e-14 * std::fabs(chi)) break;
    }
    z = alpha * chi * chi;
    stumpff(z, c2, c3);
    const double chi2 = chi * chi;
    r = chi2 * c2 + sigma * chi * (1.0 - z * c3) + r0 * (1.0 - z * c2);
    // The Lagrange coefficients carry the start state to the new one.
    const double f = 1.0 - chi2 * c2 / r0;
    const double g = dt - chi2 * chi * c3 / sqrtMu;
    const double fDot = sqrtMu / (r * r0) * chi * (z * c3 - 1.0);
    const double gDot = 1.0 - chi2 * c2 / r;
    const VECTOR3 p = pos * f + vel * g;
    vel = pos * fDot + vel * gDot;
    pos = p;
    return true;
}

} // namespace host
