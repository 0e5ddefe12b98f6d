// Frame step 3: the physics advance of every vessel.
#pragma once

namespace host {

class World;

// Advances every free vessel by dt (gravity, thrust and propellant,
// aerodynamics, rotation, kill-rotation, ground contact), keeps landed vessels
// on the ground, and moves attached and docked vessels with their parents.
void advancePhysics(World& world, double dt);

} // namespace host
