/*
 * Turns keys and stick into changes on the focus vessel, by two paths. Once a frame,
 * beginPilotFrame ends the previous frame's input on the listed vessels, offers the keyboard to
 * the focus vessel's module and, if nothing was consumed, lets heldKeys work levers, axes and
 * brakes; the stick is added last. Key-down events go through pilotKeyDown, which finds a row of
 * kActionKeys and hands it to act. The paths meet in the vessel's PilotInput: the reaction-control
 * mode that a key-down switches decides which axes the held numpad keys feed.
 */
#include "host/world/pilot_keys.h"

#include <algorithm>
#include <cmath>

#include "host/physics/navmodes.h"
#include "host/physics/pilot_control.h"
#include "host/world/vessel_records.h"
#include "host/world/vessel_state.h"
#include "host/world/world.h"

namespace host {
namespace {

enum class Ctrl { Off, On, Any };

// On and Off need Ctrl to be exactly so, which lets one key carry two bindings; Any ignores it.
bool ctrlMatches(Ctrl want, bool ctrl) {
    return want == Ctrl::Any || (want == Ctrl::On) == ctrl;
}

// ---- held keys, every frame

enum class Lever { MainRetro, Hover, ElevatorTrim };

struct LeverKey {
    int code;
    Ctrl ctrl;
    Lever lever;
    double rate; // level per second of simulation time
};
// At 0.2 per second a lever needs 5 s of simulation time from 0 to 1; the trim, at 0.25, needs 8 s
// from -1 to 1.
constexpr LeverKey kLeverKeys[] = {
    {OAPI_KEY_ADD, Ctrl::On, Lever::MainRetro, 0.2},
    {OAPI_KEY_SUBTRACT, Ctrl::On, Lever::MainRetro, -0.2},
    {OAPI_KEY_NUMPAD0, Ctrl::Any, Lever::Hover, 0.2},
    {OAPI_KEY_DECIMAL, Ctrl::Any, Lever::Hover, -0.2},
    {OAPI_KEY_DELETE, Ctrl::Any, Lever::ElevatorTrim, 0.25},
    {OAPI_KEY_INSERT, Ctrl::Any, Lever::ElevatorTrim, -0.25},
};

// A held key adds its sign to one axis of the rotation or translation input.
struct AxisKey {
    int code;
    int axis;
    double sign;
};
// Rotation axes: pitch up, yaw right, bank right.
constexpr AxisKey kRotationKeys[] = {
    {OAPI_KEY_NUMPAD2, 0, +1}, {OAPI_KEY_NUMPAD8, 0, -1}, {OAPI_KEY_NUMPAD1, 1, -1},
    {OAPI_KEY_NUMPAD3, 1, +1}, {OAPI_KEY_NUMPAD4, 2, -1}, {OAPI_KEY_NUMPAD6, 2, +1},
};
// Translation axes: right, up, forward.
constexpr AxisKey kTranslationKeys[] = {
    {OAPI_KEY_NUMPAD2, 1, +1}, {OAPI_KEY_NUMPAD8, 1, -1}, {OAPI_KEY_NUMPAD1, 0, -1},
    {OAPI_KEY_NUMPAD3, 0, +1}, {OAPI_KEY_NUMPAD6, 2, +1}, {OAPI_KEY_NUMPAD9, 2, -1},
};
constexpr double kFineLevel = 0.1; // rotation and translation with Ctrl held

void moveLever(Vessel& v, Lever lever, double delta) {
    switch (lever) {
    case Lever::MainRetro: {
        // One lever: above 0 the main group, below 0 the retro group.
        const double x = engineLevel(v, ENGINE_MAIN) - engineLevel(v, ENGINE_RETRO);
        // A negative level stands for retro: main at 0.1 with a delta of -0.3 passes -0.2.
        setEngineLevel(v, ENGINE_MAIN, std::clamp(x + delta, -1.0, 1.0));
        break;
    }
    case Lever::Hover:
        setEngineLevel(v, ENGINE_HOVER, std::clamp(engineLevel(v, ENGINE_HOVER) + delta, 0.0, 1.0));
        break;
    case Lever::ElevatorTrim: {
        // A released surface returns to surfaceSet, so the trim is accumulated there and then
        // copied to the live level; changed in controlLevels alone, it would not be the level
        // returned to.
        double& set = v.pilot.surfaceSet[AIRCTRL_ELEVATORTRIM];
        set = std::clamp(set + delta, -1.0, 1.0);
        v.controlLevels[AIRCTRL_ELEVATORTRIM] = set;
        break;
    }
    }
}

// Adds instead of assigning, so opposite keys held together cancel: Numpad4 and Numpad6 give -1 +
// 1 = 0. This relies on the input having been cleared for the frame.
template <size_t N>
void addAxisKeys(const Keyboard& k, const AxisKey (&keys)[N], double level, double (&input)[3]) {
    for (const AxisKey& a : keys)
        if (k.held(a.code)) input[a.axis] += a.sign * level;
}

void heldKeys(Vessel& v, const Keyboard& k, double dt) {
    const bool ctrl = k.held(OAPI_KEY_LCONTROL) || k.held(OAPI_KEY_RCONTROL);
    for (const LeverKey& l : kLeverKeys)
        if (k.held(l.code) && ctrlMatches(l.ctrl, ctrl)) moveLever(v, l.lever, l.rate * dt);
    PilotInput& p = v.pilot;
    // Without Ctrl these two keys ask for full thrust during this frame only; with Ctrl they move
    // the lasting lever through kLeverKeys instead.
    p.fullMain = !ctrl && k.held(OAPI_KEY_ADD);
    p.fullRetro = !ctrl && k.held(OAPI_KEY_SUBTRACT);
    const double level = ctrl ? kFineLevel : 1.0;
    // The else branch also covers kRcsOff: the keys still fill the rotation input then, as it
    // steers the control surfaces too.
    if (p.rcsMode == kRcsTranslation)
        addAxisKeys(k, kTranslationKeys, level, p.translation);
    else
        addAxisKeys(k, kRotationKeys, level, p.rotation);
    if (k.held(OAPI_KEY_COMMA)) v.wheelbrakeOverride[0] = 1.0;
    if (k.held(OAPI_KEY_PERIOD)) v.wheelbrakeOverride[1] = 1.0;
}

// ---- key-down events

enum class Action {
    Navmode,
    RcsRotTrans,
    RcsOnOff,
    CutMainRetro,
    Undock,
    TimeAccel,
    Hud,
    HudOnOff
};

struct ActionKey {
    int code;
    Ctrl ctrl;
    Action action;
    double arg; // navmode, or time acceleration factor
};
// Searched from the top, and the first match wins. Rows that share a key must differ in Ctrl, as
// those for Divide and H do.
constexpr ActionKey kActionKeys[] = {
    {OAPI_KEY_A, Ctrl::Off, Action::Navmode, NAVMODE_HOLDALT},
    {OAPI_KEY_L, Ctrl::Off, Action::Navmode, NAVMODE_HLEVEL},
    {OAPI_KEY_LBRACKET, Ctrl::Off, Action::Navmode, NAVMODE_PROGRADE},
    {OAPI_KEY_RBRACKET, Ctrl::Off, Action::Navmode, NAVMODE_RETROGRADE},
    {OAPI_KEY_SEMICOLON, Ctrl::Off, Action::Navmode, NAVMODE_NORMAL},
    {OAPI_KEY_APOSTROPHE, Ctrl::Off, Action::Navmode, NAVMODE_ANTINORMAL},
    {OAPI_KEY_NUMPAD5, Ctrl::Off, Action::Navmode, NAVMODE_KILLROT},
    {OAPI_KEY_DIVIDE, Ctrl::Off, Action::RcsRotTrans, 0},
    {OAPI_KEY_DIVIDE, Ctrl::On, Action::RcsOnOff, 0},
    {OAPI_KEY_MULTIPLY, Ctrl::Any, Action::CutMainRetro, 0},
    {OAPI_KEY_D, Ctrl::On, Action::Undock, 0},
    {OAPI_KEY_T, Ctrl::Off, Action::TimeAccel, 10.0},
    {OAPI_KEY_R, Ctrl::Off, Action::TimeAccel, 0.1},
    {OAPI_KEY_H, Ctrl::Off, Action::Hud, 0},
    {OAPI_KEY_H, Ctrl::On, Action::HudOnOff, 0},
};
constexpr double kMinTimeAccel = 0.1, kMaxTimeAccel = 100000.0;

void act(World& w, Vessel& v, const ActionKey& a) {
    PilotInput& p = v.pilot;
    switch (a.action) {
    case Action::Navmode:
        setNavmode(v, (int)a.arg, !navmodeActive(v, (int)a.arg));
        break;
    case Action::RcsRotTrans:
        // Switches between rotation and translation, and on if it was off.
        p.rcsModeWhenOn = p.rcsModeWhenOn == kRcsRotation ? kRcsTranslation : kRcsRotation;
        // The remembered mode flips before it is applied, so from off with rotation remembered,
        // the key leads to translation.
        p.rcsMode = p.rcsModeWhenOn;
        break;
    case Action::RcsOnOff:
        // Switching off leaves rcsModeWhenOn alone, so the next press brings back the same mode.
        p.rcsMode = p.rcsMode == kRcsOff ? p.rcsModeWhenOn : kRcsOff;
        break;
    case Action::CutMainRetro:
        setEngineLevel(v, ENGINE_MAIN, 0.0);
        break;
    case Action::Undock:
        undock(v, ALLDOCKS, nullptr);
        break;
    case Action::TimeAccel: {
        // Multiplied, or divided by the inverse, so that powers of ten stay exact.
        const double warp = a.arg >= 1.0 ? w.timeAccel() * a.arg : w.timeAccel() / (1.0 / a.arg);
        // From 100, a factor of 10 gives 1000; a factor of 0.1 gives 100 / (1 / 0.1) = 10. At
        // either limit a further press changes nothing.
        w.setTimeAccel(std::clamp(warp, kMinTimeAccel, kMaxTimeAccel));
        break;
    }
    case Action::Hud:
        w.cycleHudMode();
        break;
    case Action::HudOnOff:
        w.switchHud();
        break;
    }
}

} // namespace

// Runs at most one action per event; a key with no matching row does nothing. Only the low byte of
// the code is compared.
void pilotKeyDown(World& w, Vessel& v, int code) {
    const Keyboard& k = w.keyboard();
    const bool ctrl = k.held(OAPI_KEY_LCONTROL) || k.held(OAPI_KEY_RCONTROL);
    for (const ActionKey& a : kActionKeys)
        if (a.code == (code & 0xFF) && ctrlMatches(a.ctrl, ctrl)) {
            act(w, v, a);
            return;
        }
}

// Each axis clamped to -1..1; a value that is not a number counts as centred.
void World::setStick(double pitch, double yaw, double bank) {
    const double axes[3] = {pitch, yaw, bank};
    for (int i = 0; i < 3; ++i)
        stick_[i] = std::isfinite(axes[i]) ? std::clamp(axes[i], -1.0, 1.0) : 0.0;
}

void World::beginPilotFrame() {
    for (size_t i = 0; i < vessels_.size(); ++i) {
        prefetchAhead(vessels_, i);
        vessels_[i]->participating = true;
        // Done for the listed vessels and not just the focus, which may have changed since the
        // last frame, and before new input is added below.
        endPilotFrame(*vessels_[i]);
    }
    Vessel* v = focus_;
    if (!v) return;
    int consumed = 0;
    if (auto* c = v->callbacks) consumed = c->clbkConsumeDirectKey(keyboard_.state);
    // pendingDelete is read after the callback, since the module may ask for deletion there. A
    // consumed keyboard skips the held keys but not the stick.
    if (!consumed && !v->pendingDelete) heldKeys(*v, keyboard_, simStep_);
    // A reference, so the sums land in the vessel's input. Numpad2 with the stick at 0.5 makes
    // 1.5, clamped to 1. The stick feeds rotation even in translation mode.
    double(&rotation)[3] = v->pilot.rotation;
    for (int i = 0; i < 3; ++i)
        rotation[i] = std::clamp(rotation[i] + stick_[i], -1.0, 1.0);
}

} // namespace host
