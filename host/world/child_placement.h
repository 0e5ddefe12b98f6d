// Places attached children on their parents at once (AttachChild, scenario
// loading, SetAttachmentParams); the geometry is the physics' own.
#pragma once

#include "host/physics/rigid_body.h"
#include "host/world/vessel.h"

namespace host {

// The state of a child held by its point cp on its parent's point pp.
BodyState stateOnParent(const BodyState& parent, const Attachment& pp, const Attachment& cp);

// Sets the child's position, velocity, rotation and angular velocity from its parent.
void placeAttachedChild(Vessel& child);
// Same for every attached vessel below v, depth first.
void placeChildrenOf(Vessel& v);

} // namespace host
