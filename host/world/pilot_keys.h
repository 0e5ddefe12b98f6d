// Keys the host handles for the focus vessel when its module leaves them:
// engine, hover and trim levers, reaction-control and navigation modes,
// wheel brakes, undocking and time acceleration.
#pragma once

namespace host {

class World;
struct Vessel;

// A key-down event the focus vessel's module did not consume.
void pilotKeyDown(World& w, Vessel& v, int code);

} // namespace host
