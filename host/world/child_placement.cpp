#include "host/world/child_placement.h"

#include "host/physics/attachment_geometry.h"

namespace host {

static MountPoint mount(const Attachment& a) {
    return MountPoint{a.pos, a.dir, a.rot};
}

void placeAttachedChild(Vessel& child) {
    Attachment* own = child.pointOnParent();
    if (!own || !own->other || !own->mate) return;
    const Vessel& parent = *own->other;
    const MountPoint pp = mount(*own->mate), cp = mount(*own);
    const Pose pose = attachedPose(Pose{parent.pos, parent.rot}, pp, cp);
    const MATRIX3 q = attachmentRotation(pp, cp);
    child.pos = pose.pos;
    child.rot = pose.rot;
    child.vel = carriedVelocity(parent.vel, parent.rot, parent.angVel,
                                tmul(parent.rot, child.pos - parent.pos));
    child.angVel = tmul(q, parent.angVel);
    child.landed = false;
}

void placeChildrenOf(Vessel& v) {
    for (auto& p : v.childPoints) {
        if (p->other && p->other->pointOnParent() == p->mate) {
            placeAttachedChild(*p->other);
            placeChildrenOf(*p->other);
        }
    }
}

} // namespace host
