// Frames and orientation: Euler angles <-> rotation matrix, and in the
// planet frame (pole on +y) positions from longitude and latitude and the
// local horizon frame. The planet turns these into the global frame.
#pragma once

#include "OrbiterAPI.h"

namespace host {

// Where a vessel is and how it is turned (vessel frame -> global).
struct Pose {
    VECTOR3 pos{};
    MATRIX3 rot{};
};

MATRIX3 identityMatrix();
MATRIX3 transpose(const MATRIX3& m);
// Matrix whose columns are a, b, c.
MATRIX3 fromColumns(const VECTOR3& a, const VECTOR3& b, const VECTOR3& c);
// Nearest orthonormal matrix by Gram-Schmidt on the columns (keeps the z column's direction).
MATRIX3 orthonormalised(const MATRIX3& m);

// R = Rx(a.x) * Ry(a.y) * Rz(a.z): vessel frame -> global frame.
MATRIX3 rotationFromEuler(const VECTOR3& arot);
// Inverse of rotationFromEuler.
VECTOR3 eulerFromRotation(const MATRIX3& r);

// r * (cos lat cos lng, sin lat, cos lat sin lng).
VECTOR3 surfacePosition(double lng, double lat, double radius);

struct SurfaceCoords {
    double lng = 0.0, lat = 0.0, radius = 0.0;
};
SurfaceCoords surfaceCoords(const VECTOR3& pos);

// Horizon frame at a planet-frame pos: columns east, up, north in planet
// coordinates, so the matrix maps horizon-frame vectors to planet-frame ones.
// At the poles east is taken along the +z direction turned by the longitude 0.
MATRIX3 horizonFrame(const VECTOR3& pos);

// Angle wrapped into [0, 2 pi).
double wrapTwoPi(double a);
// Angle wrapped into (-pi, pi].
double wrapPi(double a);

} // namespace host
