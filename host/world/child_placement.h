// Places attached children on their parents at once (AttachChild, scenario
// loading, SetAttachmentParams); the geometry is the physics' own.
#pragma once

#include "host/world/vessel.h"

namespace host {

// Sets the child's position, velocity, rotation and angular velocity from its parent.
void placeAttachedChild(Vessel& child);
// Same for every attached vessel below v, depth first.
void placeChildrenOf(Vessel& v);

} // namespace host
