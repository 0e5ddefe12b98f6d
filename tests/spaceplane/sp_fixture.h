// Shared helpers of the spaceplane tests: a world on the build's simulator
// root, spaceplanes created by class name, and readers of the host's records.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "host/world/mesh_store.h"
#include "host/scenario/scenario_io.h"
#include "host/world/vessel.h"
#include "host/world/world.h"
#include "physics/still_planet.h"
#include "spaceplane/quorvel.h"

namespace sptest {

inline host::WorldOptions simOptions(bool sound = true, double dt = 0.02) {
    host::WorldOptions o;
    o.root = SIM_ROOT;
    o.sound = sound;
    o.dt = dt;
    return o;
}

// A circular orbit 400 km up: free flight, fast enough that no first-frame
// rule of the launch stack fires.
inline VESSELSTATUS orbitStatus(double along = 0.0) {
    VESSELSTATUS vs{};
    vs.rpos = _V(6771000.0, 0.0, along);
    vs.rvel = _V(0.0, std::sqrt((G * 5.973698968e24) / 6771000.0), 0.0);
    vs.status = 0;
    vs.fuel = 1.0;
    return vs;
}

// The module's object behind a host vessel; the tests read its state. Its
// callbacks are called through v->iface2(): the class is final and its
// methods are hidden in the module, so a call through Quorvel* would not link.
inline Quorvel* quorvelOf(host::Vessel* v) {
    return v ? static_cast<Quorvel*>(static_cast<VESSEL*>(v->iface)) : nullptr;
}

// The planet holds still: the tests state attitudes and velocities in global
// coordinates with the north pole on +y.
struct Sim {
    explicit Sim(bool sound = true, double dt = 0.02) : world(simOptions(sound, dt)) {
        holdStill(world.planet());
    }
    explicit Sim(const host::WorldOptions& options) : world(options) { holdStill(world.planet()); }

    host::Vessel* create(const std::string& name, const std::string& cls, double along = 0.0) {
        VESSELSTATUS vs = orbitStatus(along);
        return world.createVessel(name, cls, &vs, 1);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step();
    }

    // Loads a scenario with one ship of the class in orbit, its own lines
    // after the default state lines, as the simulator reads a vessel block.
    host::Vessel* loadShip(const std::string& cls, const std::vector<std::string>& lines,
                           const std::string& name = "Q1") {
        std::string text = "BEGIN_SHIPS\n" + name + ":" + cls + "\n" +
                           "  STATUS Orbiting Earth\n"
                           "  RPOS 6771000.000 0.000 0.000\n"
                           "  RVEL 0.0000 7672.6 0.0000\n"
                           "  AROT 0.000 0.000 0.000\n";
        for (const std::string& l : lines)
            text += "  " + l + "\n";
        text += "END\nEND_SHIPS\n";
        host::loadScenarioText(world, text, "test.scn");
        return world.findVessel(name);
    }

    // The lines of one vessel's block in the scenario the world writes now.
    std::vector<std::string> savedBlock(const std::string& name = "Q1") {
        return blockOf(host::scenarioText(world), name);
    }

    static std::vector<std::string> blockOf(const std::string& scenario, const std::string& name) {
        std::vector<std::string> block;
        bool inside = false;
        size_t start = 0;
        while (start < scenario.size()) {
            size_t end = scenario.find('\n', start);
            if (end == std::string::npos) end = scenario.size();
            std::string line = scenario.substr(start, end - start);
            start = end + 1;
            if (!inside) {
                inside = line.rfind(name + ":", 0) == 0;
            } else if (line == "END") {
                break;
            } else {
                block.push_back(line);
            }
        }
        return block;
    }

    host::World world;
};

inline std::string meshName(const host::MeshEntry& m) {
    return m.mesh ? m.mesh->name : "<none>";
}

inline std::vector<std::string> meshNames(const host::Vessel& v) {
    std::vector<std::string> names;
    for (const host::MeshEntry& m : v.meshes)
        names.push_back(meshName(m));
    return names;
}

inline std::string vecText(const VECTOR3& a) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%g, %g, %g)", a.x, a.y, a.z);
    return buf;
}

inline ::testing::AssertionResult sameVec(const VECTOR3& actual, const VECTOR3& expected,
                                          double tol = 1e-9) {
    if (std::fabs(actual.x - expected.x) <= tol && std::fabs(actual.y - expected.y) <= tol &&
        std::fabs(actual.z - expected.z) <= tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got " << vecText(actual) << ", expected " << vecText(expected);
}

inline const host::ThrusterGroup* groupOf(const host::Vessel& v, THGROUP_TYPE type) {
    for (const auto& g : v.groups) {
        if (g->type == type) return g.get();
    }
    return nullptr;
}

inline int thrusterIndex(const host::Vessel& v, const host::Thruster* t) {
    for (size_t i = 0; i < v.thrusters.size(); ++i) {
        if (v.thrusters[i].get() == t) return static_cast<int>(i);
    }
    return -1;
}

inline int tankIndex(const host::Vessel& v, const host::Tank* t) {
    for (size_t i = 0; i < v.tanks.size(); ++i) {
        if (v.tanks[i].get() == t) return static_cast<int>(i);
    }
    return -1;
}

// Events of one type whose JSON line holds every given fragment.
inline std::vector<std::string> eventsWith(host::World& w, const std::string& type,
                                           const std::vector<std::string>& fragments) {
    std::vector<std::string> found;
    for (const std::string& line : w.events().ofType(type)) {
        bool all = true;
        for (const std::string& f : fragments)
            all = all && line.find(f) != std::string::npos;
        if (all) found.push_back(line);
    }
    return found;
}

// A simulator root like the build's but without some class files (paths
// under Config/Vessels), so that the host refuses vessels of those classes.
struct RootWithout {
    RootWithout(const std::string& tag, const std::vector<std::string>& missingClassFiles) {
        namespace fs = std::filesystem;
        root = fs::temp_directory_path() /
               ("quorvel_" + tag + "_" + std::to_string(static_cast<long>(getpid())));
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(fs::path(SIM_ROOT) / "Config", root / "Config", fs::copy_options::recursive);
        for (const std::string& f : missingClassFiles)
            fs::remove(root / "Config/Vessels" / f);
        fs::create_directory_symlink(fs::path(SIM_ROOT) / "Modules", root / "Modules");
    }
    ~RootWithout() { std::filesystem::remove_all(root); }

    host::WorldOptions options() const {
        host::WorldOptions o = simOptions();
        o.root = root.string();
        return o;
    }

    std::filesystem::path root;
};

} // namespace sptest
