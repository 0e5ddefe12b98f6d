// Contact with the ground through the three touchdown points (nose, left,
// right): the underside plane, the landed pose and the touchdown test.
#pragma once

#include "OrbiterAPI.h"
#include "host/physics/frames.h"

namespace host {

// The underside in the vessel frame: up is the normal of the touchdown plane
// pointing away from the ground (by the point order nose, left, right),
// forward the nose direction within that plane (the belly direction -y for a
// vessel standing on its tail), right completes the frame; height is the
// distance of the vessel origin above the plane.
struct TouchdownFrame {
    VECTOR3 up{}, forward{}, right{};
    double height = 0.0;
};
TouchdownFrame touchdownFrame(const VECTOR3 td[3]);

// Pose of a vessel resting on its touchdown points at a place and heading, in
// the planet frame.
Pose landedPose(double lng, double lat, double hdg, const VECTOR3 td[3], double planetRadius);

struct SurfacePlace {
    double lng = 0.0, lat = 0.0, hdg = 0.0;
};
// The place below a vessel and the heading of its touchdown forward direction
// (pose in the planet frame).
SurfacePlace surfacePlace(const Pose& pose, const VECTOR3 td[3]);

// Altitude of the lowest touchdown point above the mean radius.
double lowestTouchdownAltitude(const Pose& pose, const VECTOR3 td[3], double planetRadius);

} // namespace host
