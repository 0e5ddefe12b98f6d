/*
 * Places a child vessel on its parent by matching a mount point on each, and gives the velocities
 * of carried and released children. Each point becomes an orthonormal basis, and the rotation that
 * lines up the two bases fixes the child's pose.
 */
#include "host/physics/attachment_geometry.h"

#include <cmath>

namespace host {
namespace {

// Orthonormal basis with columns (d, r', d x r'), r' = r made perpendicular to d.
MATRIX3 pointBasis(const VECTOR3& dir, const VECTOR3& rot) {
    const double dl = length(dir);
    const VECTOR3 d = dl > 1e-12 ? dir / dl : _V(0, 0, 1);
    VECTOR3 r = rot - d * dotp(rot, d);
    if (length(r) < 1e-9) {
        // Switching axis at 0.9 keeps the helper well away from parallel to d, so its
        // perpendicular part is never shorter than about 0.43.
        const VECTOR3 any = std::fabs(d.y) < 0.9 ? _V(0, 1, 0) : _V(1, 0, 0);
        r = any - d * dotp(any, d);
    }
    r = unit(r);
    return fromColumns(d, r, crossp(d, r));
}

} // namespace

MATRIX3 attachmentRotation(const MountPoint& parentPoint, const MountPoint& childPoint) {
    const MATRIX3 bp = pointBasis(-parentPoint.dir, parentPoint.rot);
    const MATRIX3 bc = pointBasis(childPoint.dir, childPoint.rot);
    return mul(bp, transpose(bc));
}

Pose attachedPose(const Pose& parent, const MountPoint& parentPoint, const MountPoint& childPoint) {
    const MATRIX3 rc = attachmentRotation(parentPoint, childPoint);
    // Chosen so that the child's rotated point lands exactly on the parent's point.
    const VECTOR3 offset = parentPoint.pos - mul(rc, childPoint.pos);
    Pose p;
    p.rot = mul(parent.rot, rc);
    p.pos = parent.pos + mul(parent.rot, offset);
    return p;
}

VECTOR3 carriedVelocity(const VECTOR3& parentVel, const MATRIX3& parentRot,
                        const VECTOR3& parentAngVel, const VECTOR3& offset) {
    return parentVel + mul(parentRot, crossp(offset, parentAngVel));
}

VECTOR3 releaseVelocity(const VECTOR3& parentVel, const MATRIX3& parentRot,
                        const VECTOR3& parentPointDir, double speed) {
    const double l = length(parentPointDir);
    // Without a direction the speed has no effect.
    if (l <= 0.0) return parentVel;
    return parentVel + mul(parentRot, parentPointDir / l) * speed;
}

} // namespace host
