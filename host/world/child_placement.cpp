/*
 * Computes where an attached child is and how it moves from its parent's state and the two joined
 * points, then writes the result to the child. A vessel must be placed before its own children,
 * since their states are derived from it.
 */
#include "host/world/child_placement.h"

#include "host/physics/attachment_geometry.h"

namespace host {

static MountPoint mount(const Attachment& a) {
    return MountPoint{a.pos, a.dir, a.rot};
}

BodyState stateOnParent(const BodyState& parent, const Attachment& pp, const Attachment& cp) {
    const MountPoint ppm = mount(pp), cpm = mount(cp);
    const Pose pose = attachedPose(Pose{parent.pos, parent.rot}, ppm, cpm);
    BodyState s;
    s.pos = pose.pos;
    s.rot = pose.rot;
    // The offset between the two vessels is turned into the parent's axes before use.
    s.vel = carriedVelocity(parent.vel, parent.rot, parent.angVel,
                            tmul(parent.rot, s.pos - parent.pos));
    // The shared spin is re-expressed in the child's own axes.
    s.angVel = tmul(attachmentRotation(ppm, cpm), parent.angVel);
    return s;
}

void placeAttachedChild(Vessel& child) {
    Attachment* own = child.pointOnParent();
    if (!own || !own->other || !own->mate) return;
    const Vessel& parent = *own->other;
    const BodyState s = stateOnParent(BodyState{parent.pos, parent.vel, parent.rot, parent.angVel},
                                      *own->mate, *own);
    child.pos = s.pos;
    child.rot = s.rot;
    child.vel = s.vel;
    child.angVel = s.angVel;
    child.landed = false;
}

void placeChildrenOf(Vessel& v) {
    for (auto& p : v.childPoints) {
        // Placement follows the child's own link, so that link must lead back to this point.
        if (p->other && p->other->pointOnParent() == p->mate) {
            placeAttachedChild(*p->other);
            placeChildrenOf(*p->other);
        }
    }
}

} // namespace host
