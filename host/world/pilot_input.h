// What the pilot asks of one vessel: modes that last (reaction-control mode,
// aerodynamic control mode, the hold-altitude target) and the inputs of the
// present frame (held keys and the stick), which override the thruster groups
// and steer the control surfaces for that frame only.
#pragma once

#include <vector>

namespace host {

struct Thruster;

enum RcsMode { kRcsOff = 0, kRcsRotation = 1, kRcsTranslation = 2 };

// A thruster level replaced by a frame's override, to be given back after it.
struct OverriddenLevel {
    Thruster* thruster = nullptr;
    double saved = 0.0;   // the level before the override
    double applied = 0.0; // the level the override set
};

struct PilotInput {
    // ---- lasting
    int rcsMode = kRcsRotation;
    int rcsModeWhenOn = kRcsRotation; // the mode Ctrl+Numpad/ switches back on
    int adCtrlMode = 0;               // bit 1 elevator, 2 rudder, 4 ailerons
    double holdAltitude = 0.0;        // kept by the hold-altitude mode, m
    // Control-surface levels as last set through the API (per AIRCTRL_TYPE):
    // a surface the pilot lets go of returns to these.
    double surfaceSet[6] = {0, 0, 0, 0, 0, 0};

    // ---- this frame (cleared when the next frame begins)
    double rotation[3] = {0, 0, 0};    // pitch up, yaw right, bank right, -1..1
    double translation[3] = {0, 0, 0}; // right, up, forward, -1..1
    bool fullMain = false, fullRetro = false;
    std::vector<OverriddenLevel> overridden; // a thruster deleted in the frame leaves it
};

} // namespace host
