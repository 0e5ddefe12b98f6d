// Where an attached child (or a docked vessel) sits: its own point on the
// parent's point, its direction opposite to the parent point's direction,
// its rotation vector along the parent point's rotation vector.
#pragma once

#include "OrbiterAPI.h"
#include "host/physics/frames.h"

namespace host {

struct MountPoint {
    VECTOR3 pos{}, dir{}, rot{};
};

// Rotation child frame -> parent frame for the mating of the two points.
MATRIX3 attachmentRotation(const MountPoint& parentPoint, const MountPoint& childPoint);

// Child pose from the parent's pose.
Pose attachedPose(const Pose& parent, const MountPoint& parentPoint, const MountPoint& childPoint);

// Velocity of a point fixed to the parent at 'offset' (parent frame).
VECTOR3 carriedVelocity(const VECTOR3& parentVel, const MATRIX3& parentRot,
                        const VECTOR3& parentAngVel, const VECTOR3& offset);

// Velocity of a released child: the parent's velocity plus 'speed' along the
// parent point's direction.
VECTOR3 releaseVelocity(const VECTOR3& parentVel, const MATRIX3& parentRot,
                        const VECTOR3& parentPointDir, double speed);

} // namespace host
