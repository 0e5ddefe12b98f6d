// Helpers of the flight-side spaceplane tests: placing a vessel in the air
// with a chosen attitude, finding altitudes by pressure, counting vessels and
// sound events, and pressing keys as a pilot does.
#pragma once

#include "sp_fixture.h"

#include <cstring>
#include <vector>

#include "host/physics/atmosphere.h"

namespace sptest {

const double EARTH_RADIUS = 6371010.0;

// Rotation (vessel -> global) of a vessel at longitude 0, latitude 0 whose
// nose points east, pitched up by pitchDeg and banked left wing down by bankDeg.
inline MATRIX3 attitudeEast(double pitchDeg, double bankDeg) {
    const VECTOR3 east = _V(0, 0, 1), up = _V(1, 0, 0);
    const double th = pitchDeg * RAD, ph = bankDeg * RAD;
    const VECTOR3 f = east * std::cos(th) + up * std::sin(th);
    const VECTOR3 u0 = up * std::cos(th) - east * std::sin(th);
    const VECTOR3 r0 = crossp(u0, f);
    const VECTOR3 r = r0 * std::cos(ph) + u0 * std::sin(ph);
    const VECTOR3 u = u0 * std::cos(ph) - r0 * std::sin(ph);
    return _M(r.x, u.x, f.x, r.y, u.y, f.y, r.z, u.z, f.z);
}

// A rotation from Euler angles (rad) as the scenario's AROT gives them:
// R = Rx(a) Ry(b) Rz(g).
inline MATRIX3 eulerRotation(double a, double b, double g) {
    const MATRIX3 rx = _M(1, 0, 0, 0, std::cos(a), std::sin(a), 0, -std::sin(a), std::cos(a));
    const MATRIX3 ry = _M(std::cos(b), 0, -std::sin(b), 0, 1, 0, std::sin(b), 0, std::cos(b));
    const MATRIX3 rz = _M(std::cos(g), std::sin(g), 0, -std::sin(g), std::cos(g), 0, 0, 0, 1);
    return mul(mul(rx, ry), rz);
}

// Puts a vessel above longitude 0, latitude 0 at an altitude, moving east at
// eastSpeed and upwards at climb (m/s), with the attitude of attitudeEast.
inline void placeAbove(host::Vessel* v, double altitude, double eastSpeed, double climb = 0.0,
                       double pitchDeg = 0.0, double bankDeg = 0.0) {
    v->landed = false;
    v->pos = _V(EARTH_RADIUS + altitude, 0, 0);
    v->vel = _V(climb, 0, eastSpeed);
    v->rot = attitudeEast(pitchDeg, bankDeg);
    v->angVel = _V(0, 0, 0);
}

// Altitude (m) at which the standard atmosphere has the given pressure.
inline double altitudeForPressure(double pressure) {
    double lo = -500.0, hi = 199000.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (host::standardAtmosphere(mid).pressure > pressure) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return 0.5 * (lo + hi);
}

inline double speedForMach(double altitude, double mach) {
    return mach * host::speedOfSound(host::standardAtmosphere(altitude).temperature);
}

inline host::Vessel* vesselNamed(host::World& w, const std::string& name) {
    return w.findVessel(name);
}

// Sound events of one vessel for an operation and wave.
inline size_t soundEvents(host::World& w, const std::string& vessel, const std::string& op,
                          int wave) {
    return eventsWith(w, "sound",
                      {"\"vessel\":\"" + vessel + "\"", "\"op\":\"" + op + "\"",
                       "\"wave\":" + std::to_string(wave)})
        .size();
}

// A key press with modifiers held around it, as fingers do.
inline void press(host::World& w, int key, const std::vector<int>& modifiers = {}) {
    for (int m : modifiers)
        w.keyDown(m);
    w.keyDown(key);
    w.keyUp(key);
    for (int m : modifiers)
        w.keyUp(m);
}

// The key callback's result for a key-down event with exactly these keys held.
inline int keyResult(host::Vessel* v, const std::vector<int>& heldKeys, int eventKey,
                     bool down = true) {
    char state[256];
    std::memset(state, 0, sizeof state);
    for (int k : heldKeys)
        state[k & 0xFF] = static_cast<char>(0x80);
    return v->iface2()->clbkConsumeBufferedKey(eventKey, down, state);
}

// Frames enough for the host's one-second key delay to pass.
inline void waitKeyDelay(Sim& sim) {
    sim.frames(static_cast<int>(1.0 / sim.world.baseDt()) + 1);
}

// Sends a message through the message module, as another vessel would.
inline void sendMessage(VESSEL* to, const char* name, const char* text) {
    HMODULE mod = LoadLibraryA("Modules\\hailpost");
    ASSERT_NE(mod, nullptr);
    auto send = reinterpret_cast<void (*)(VESSEL*, const char*, const char*)>(
        GetProcAddress(mod, "SendCMessage"));
    ASSERT_NE(send, nullptr);
    send(to, name, text);
    FreeLibrary(mod);
}

// A payload member read into the spaceplane's table, as a message brings it:
// it is in the table after the next frame.
inline void loadPayload(Sim& sim, host::Vessel* v, const char* line) {
    sendMessage(v->iface, "PAYLOAD", line);
    sim.frames(1);
}

inline double mainLevel(const host::Vessel* v) {
    const host::ThrusterGroup* g = groupOf(*v, THGROUP_MAIN);
    return g ? v->groupLevel(*g) : -1.0;
}

inline bool killRotation(const host::Vessel* v) {
    return (v->navmodes & (1u << NAVMODE_KILLROT)) != 0;
}

} // namespace sptest
