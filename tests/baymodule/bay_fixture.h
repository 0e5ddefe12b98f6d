// Shared helpers of the bay module tests: a world on the build's simulator
// root, bay modules created by class name or loaded from scenario text, and
// readers of what the host sees (meshes, animations, saved lines).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "Orbitersdk.h"
#include "host/world/mesh_store.h"
#include "host/scenario/scenario_io.h"
#include "host/world/vessel.h"
#include "host/world/world.h"

namespace baytest {

// The two builds and what tells them apart in the host's view.
struct BayBuild {
    const char* className;
    const char* mainMesh;
    bool antenna;
};

const BayBuild BAYUNIT_BUILD = {"Bayunit", "Quorvel/Paxbay", false};
const BayBuild SIGINT_BUILD = {"Quorvel_SigInt", "Quorvel/SigInt", true};
const BayBuild BAY_BUILDS[] = {BAYUNIT_BUILD, SIGINT_BUILD};

inline std::string buildName(const ::testing::TestParamInfo<BayBuild>& info) {
    return info.param.antenna ? "SigInt" : "Bayunit";
}

// The moving part as a save writes it.
struct Doors {
    int state = -99;
    double position = -99.0;
};

// A circular orbit 400 km up.
inline VESSELSTATUS orbitStatus() {
    VESSELSTATUS vs{};
    vs.rpos = _V(6771000.0, 0.0, 0.0);
    vs.rvel = _V(0.0, std::sqrt((G * 5.973698968e24) / 6771000.0), 0.0);
    return vs;
}

struct BaySim {
    explicit BaySim(bool messages = true) : world(options(messages)) {}
    explicit BaySim(const host::WorldOptions& o) : world(o) {}

    static host::WorldOptions options(bool messages) {
        host::WorldOptions o;
        o.root = SIM_ROOT;
        o.sound = false;
        o.messages = messages;
        return o;
    }

    host::Vessel* create(const std::string& name, const std::string& cls) {
        VESSELSTATUS vs = orbitStatus();
        return world.createVessel(name, cls, &vs, 1);
    }

    // Loads one bay module from scenario text with its own lines after the
    // default ones; returns it.
    host::Vessel* load(const std::string& name, const std::string& cls,
                       const std::string& ownLines) {
        std::string text = "BEGIN_ENVIRONMENT\n  Date MJD 51982.5\nEND_ENVIRONMENT\n"
                           "BEGIN_SHIPS\n" +
                           name + ":" + cls +
                           "\n  STATUS Orbiting Earth\n  RPOS 6771000.000 0.000 0.000\n"
                           "  RVEL 0.0000 7672.5000 0.0000\n  AROT 0.000 0.000 0.000\n" +
                           ownLines + "END\nEND_SHIPS\n";
        host::loadScenarioText(world, text, "test.scn");
        return world.findVessel(name);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step();
    }

    // The lines of one vessel's entry in a save of the world, trimmed,
    // without the "Name:Class" and END lines.
    std::vector<std::string> savedLines(const std::string& name) {
        std::istringstream in(host::scenarioText(world));
        std::vector<std::string> lines;
        std::string line;
        bool inside = false;
        while (std::getline(in, line)) {
            const size_t first = line.find_first_not_of(" \t\r");
            const size_t last = line.find_last_not_of(" \t\r");
            line = first == std::string::npos ? "" : line.substr(first, last - first + 1);
            if (!inside) {
                inside = line.rfind(name + ":", 0) == 0;
            } else if (line == "END") {
                break;
            } else {
                lines.push_back(line);
            }
        }
        return lines;
    }

    // The vessel's lines from the first one that begins with `key` on.
    std::vector<std::string> savedFrom(const std::string& name, const std::string& key) {
        std::vector<std::string> all = savedLines(name), tail;
        for (const std::string& l : all)
            if (!tail.empty() || l.rfind(key, 0) == 0) tail.push_back(l);
        return tail;
    }

    Doors savedDoors(const std::string& name) {
        Doors d;
        for (const std::string& l : savedLines(name))
            if (l.rfind("DOORS ", 0) == 0)
                std::sscanf(l.c_str() + 6, "%d %lf", &d.state, &d.position);
        return d;
    }

    // Sends a message through the message module, as another vessel would.
    void send(host::Vessel* to, const char* name, const char* text) {
        typedef void (*SendFn)(VESSEL*, const char*, const char*);
        HMODULE lib = LoadLibraryA("Modules\\hailpost");
        ASSERT_NE(lib, nullptr) << "message module missing";
        SendFn sendFn = reinterpret_cast<SendFn>(GetProcAddress(lib, "SendCMessage"));
        ASSERT_NE(sendFn, nullptr);
        sendFn(to->iface, name, text);
        FreeLibrary(lib);
    }

    host::World world;
};

inline std::vector<std::string> meshNames(const host::Vessel& v) {
    std::vector<std::string> names;
    for (const host::MeshEntry& m : v.meshes)
        names.push_back(m.mesh ? m.mesh->name : "<none>");
    return names;
}

// Mesh indices that some component of some animation of the vessel acts on.
inline std::vector<UINT> animatedMeshes(const host::Vessel& v) {
    std::vector<UINT> meshes;
    for (const host::Animation& a : v.animations)
        for (const auto& c : a.components)
            meshes.push_back(c->trans->mesh);
    return meshes;
}

inline ::testing::AssertionResult near3(const VECTOR3& a, const VECTOR3& b, double tol) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

} // namespace baytest
