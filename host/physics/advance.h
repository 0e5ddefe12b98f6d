// Frame step 3: the physics advance of every vessel.
#pragma once

namespace host {

class World;

// Advances every free vessel by dt in sub-steps short enough for its own
// state (gravity, thrust and propellant, aerodynamics, rotation, attitude
// control, ground contact), keeps landed vessels on the ground, and then moves
// attached and docked vessels with their parents.
void advancePhysics(World& world, double dt);

} // namespace host
