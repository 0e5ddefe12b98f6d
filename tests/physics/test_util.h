// Small comparison helpers for vectors and matrices.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "OrbiterAPI.h"
#include "host/physics/frames.h"

inline void expectVecNear(const VECTOR3& a, const VECTOR3& b, double tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

inline void expectMatNear(const MATRIX3& a, const MATRIX3& b, double tol) {
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(a.data[i], b.data[i], tol) << "element " << i;
}

inline VECTOR3 column(const MATRIX3& m, int c) {
    return _V(m.data[c], m.data[3 + c], m.data[6 + c]);
}

// Largest deviation of m^T m from the identity.
inline double orthonormalityError(const MATRIX3& m) {
    double worst = 0.0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const double d = dotp(column(m, i), column(m, j)) - (i == j ? 1.0 : 0.0);
            worst = d < 0 ? (-d > worst ? -d : worst) : (d > worst ? d : worst);
        }
    return worst;
}

// Orientation for a heading, a pitch (nose up positive) and a bank angle
// (left wing down positive) at a place.
inline MATRIX3 attitudeAt(const VECTOR3& pos, double hdg, double pitch, double bank) {
    const MATRIX3 h = host::horizonFrame(pos);
    const VECTOR3 e = column(h, 0), u = column(h, 1), n = column(h, 2);
    const VECTOR3 fwd0 = n * std::cos(hdg) + e * std::sin(hdg);
    const VECTOR3 right0 = e * std::cos(hdg) - n * std::sin(hdg);
    const VECTOR3 fwd = fwd0 * std::cos(pitch) + u * std::sin(pitch);
    const VECTOR3 up1 = u * std::cos(pitch) - fwd0 * std::sin(pitch);
    const VECTOR3 right = right0 * std::cos(bank) + up1 * std::sin(bank);
    const VECTOR3 up = up1 * std::cos(bank) - right0 * std::sin(bank);
    return host::fromColumns(right, up, fwd);
}
