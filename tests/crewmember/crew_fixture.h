// Shared helpers of the crew member tests: a world on the build's simulator
// root, crew members and fixture vessels in orbit or on the ground, keys as a
// person presses them, and readers of what the host sees.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "Orbitersdk.h"
#include "host/report/event_log.h"
#include "host/scenario/scenario_io.h"
#include "host/world/vessel.h"
#include "host/world/world.h"

namespace crewtest {

const double kRadius = 6371010.0;
const double kOrbitRadius = 6471000.0;
const double kDeg = 3.14159265358979 / 180.0;

// Frames of the default 0.02 s length in one second.
const int kFramesPerSecond = 50;

// The string value of a field in one event line, "" when absent.
inline std::string eventField(const std::string& line, const std::string& key) {
    const std::string tag = "\"" + key + "\":\"";
    const size_t at = line.find(tag);
    if (at == std::string::npos) return "";
    std::string out;
    for (size_t i = at + tag.size(); i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        out += line[i];
    }
    return out;
}

// The number value of a field in one event line, NaN when absent.
inline double eventNumber(const std::string& line, const std::string& key) {
    const std::string tag = "\"" + key + "\":";
    const size_t at = line.find(tag);
    if (at == std::string::npos) return std::nan("");
    return std::atof(line.c_str() + at + tag.size());
}

inline ::testing::AssertionResult near3(const VECTOR3& a, const VECTOR3& b, double tol) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

// Angle difference folded into (-pi, pi].
inline double angleDiff(double a, double b) {
    double d = std::fmod(a - b, 2.0 * M_PI);
    if (d > M_PI) d -= 2.0 * M_PI;
    if (d <= -M_PI) d += 2.0 * M_PI;
    return d;
}

struct CrewSim {
    explicit CrewSim(bool sound = false) : world(options(sound)) {}

    static host::WorldOptions options(bool sound) {
        host::WorldOptions o;
        o.root = SIM_ROOT;
        o.sound = sound;
        o.messages = false;
        return o;
    }

    // In a circular orbit, offset (m) from a common reference point, with the
    // vessel frame along the global axes.
    host::Vessel* orbiting(const std::string& name, const std::string& cls,
                           const VECTOR3& offset = _V(0, 0, 0)) {
        VESSELSTATUS vs{};
        vs.rpos = _V(kOrbitRadius, 0, 0) + offset;
        vs.rvel = _V(0, std::sqrt((G * 5.973698968e24) / kOrbitRadius), 0);
        vs.fuel = 1.0;
        host::Vessel* v = world.createVessel(name, cls, &vs, 1);
        EXPECT_NE(v, nullptr) << name << ":" << cls;
        return v;
    }

    // Landed at longitude, latitude and heading in degrees.
    host::Vessel* landed(const std::string& name, const std::string& cls, double lngDeg,
                         double latDeg, double hdgDeg) {
        VESSELSTATUS2 vs{};
        vs.version = 2;
        vs.status = 1;
        vs.rbody = oapiGetGbodyByIndex(0);
        vs.surf_lng = lngDeg * kDeg;
        vs.surf_lat = latDeg * kDeg;
        vs.surf_hdg = hdgDeg * kDeg;
        host::Vessel* v = world.createVessel(name, cls, &vs, 2);
        EXPECT_NE(v, nullptr) << name << ":" << cls;
        return v;
    }

    // Loads a scenario of the simulator root's Scenarios folder.
    void loadScenario(const std::string& file) {
        std::string error;
        ASSERT_TRUE(host::loadScenario(world, std::string(SIM_ROOT) + "/Scenarios/" + file, &error))
            << error;
    }

    host::Vessel* find(const std::string& name) { return world.findVessel(name); }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step();
    }

    // A key pressed and released with modifiers held around it.
    void press(int key, std::initializer_list<int> modifiers = {}) {
        for (int m : modifiers)
            world.keyDown(m);
        world.keyDown(key);
        world.keyUp(key);
        for (int m : modifiers)
            world.keyUp(m);
    }

    // Keys held down together for a number of frames.
    void hold(std::initializer_list<int> keys, int n) {
        for (int k : keys)
            world.keyDown(k);
        frames(n);
        for (int k : keys)
            world.keyUp(k);
    }

    std::string focusName() const { return world.focus() ? world.focus()->name : ""; }

    // Texts of the debug events so far.
    std::vector<std::string> debugTexts() {
        std::vector<std::string> out;
        for (const std::string& l : world.events().ofType("debug"))
            out.push_back(eventField(l, "text"));
        return out;
    }

    std::vector<std::string> eventsOf(const std::string& type) {
        return world.events().ofType(type);
    }

    // The module's callbacks of a vessel.
    static VESSEL2* callbacks(host::Vessel* v) { return v->iface2(); }

    // The buffered-key result the focus vessel gives, as the host delivers it.
    int consumed(host::Vessel* v, int key, const std::vector<int>& modifiers = {}) {
        for (int m : modifiers)
            world.keyboard().press(m);
        world.keyboard().press(key);
        const int r =
            callbacks(v)->clbkConsumeBufferedKey((DWORD)key, true, world.keyboard().state);
        world.keyboard().clear();
        world.flushDeletions();
        world.checkDebugLine();
        return r;
    }

    host::World world;
};

// A point of a vessel by its id, null when it has none.
inline host::Attachment* pointById(const host::Vessel& v, const std::string& id) {
    for (const auto& p : v.parentPoints)
        if (p->id == id) return p.get();
    for (const auto& p : v.childPoints)
        if (p->id == id) return p.get();
    return nullptr;
}

// The vessel held at a hand point ("HANL", "HANR") or sat on ("BUTT").
inline host::Vessel* attachedAt(const host::Vessel& crew, const std::string& id) {
    host::Attachment* p = pointById(crew, id);
    return p ? p->other : nullptr;
}

} // namespace crewtest
