// A world of its own with a plain probe class, for driving the physics
// through the host the way modules see it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "Orbitersdk.h"
#include "host/world/world.h"
#include "physics/still_planet.h"

// The planet holds still unless a test sets turningPlanet before SetUp: the
// laws under test are then stated in global coordinates, with the planet's
// north pole on +y.
class PhysicsWorld : public ::testing::Test {
  protected:
    bool turningPlanet = false;

    static constexpr double kRadius = 6371010.0;

    static std::string root() {
        const std::string dir = std::string(::testing::TempDir()) + "physics_root";
        const std::string cfgPath = dir + "/Config/Vessels/PhysProbe.cfg";
        std::filesystem::create_directories(dir + "/Config/Vessels");
        // Written aside and renamed, so test processes running side by side
        // never read a half-written file.
        const std::string tmp = cfgPath + "." + std::to_string(::getpid());
        {
            std::ofstream cfg(tmp);
            cfg << "; probe for the physics tests\n"
                   "Size = 2\nMass = 1000\nPMI = 10 10 10\nCrossSections = 4 4 2\n"
                   "MaxFuel = 100\nIsp = 3000\n";
        }
        std::filesystem::rename(tmp, cfgPath);
        return dir;
    }

    void SetUp() override {
        host::WorldOptions o;
        o.root = root();
        o.sound = false;
        o.messages = false;
        world = std::make_unique<host::World>(o);
        if (!turningPlanet) holdStill(world->planet());
    }

    // A new world in place of the present one.
    void fresh() {
        world.reset();
        SetUp();
    }

    host::Vessel* make(const char* name, const VECTOR3& pos, const VECTOR3& vel,
                       const VECTOR3& arot = _V(0, 0, 0), const VECTOR3& vrot = _V(0, 0, 0)) {
        VESSELSTATUS vs{};
        vs.rpos = pos;
        vs.rvel = vel;
        vs.arot = arot;
        vs.vrot = vrot;
        vs.fuel = 1.0;
        host::Vessel* v = world->createVessel(name, "PhysProbe", &vs);
        EXPECT_NE(v, nullptr);
        return v;
    }

    // A landed vessel at a place and heading (radians).
    host::Vessel* makeLanded(const char* name, double lng, double lat, double hdg) {
        VESSELSTATUS2 vs{};
        vs.version = 2;
        vs.status = 1;
        vs.surf_lng = lng;
        vs.surf_lat = lat;
        vs.surf_hdg = hdg;
        host::Vessel* v = world->createVessel(name, "PhysProbe", &vs, 2);
        EXPECT_NE(v, nullptr);
        return v;
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i)
            world->step();
    }

    std::unique_ptr<host::World> world;
};

// Twelve attitude thrusters, two per rotation group, 5 m from the centre.
inline void addAttitudeThrusters(VESSEL* v, double thrust) {
    struct Pair {
        VECTOR3 pos1, dir1, pos2, dir2;
        THGROUP_TYPE group;
    };
    const double l = 5.0;
    const Pair pairs[] = {
        {_V(0, 0, l), _V(0, 1, 0), _V(0, 0, -l), _V(0, -1, 0), THGROUP_ATT_PITCHUP},
        {_V(0, 0, l), _V(0, -1, 0), _V(0, 0, -l), _V(0, 1, 0), THGROUP_ATT_PITCHDOWN},
        {_V(0, 0, l), _V(-1, 0, 0), _V(0, 0, -l), _V(1, 0, 0), THGROUP_ATT_YAWLEFT},
        {_V(0, 0, l), _V(1, 0, 0), _V(0, 0, -l), _V(-1, 0, 0), THGROUP_ATT_YAWRIGHT},
        {_V(l, 0, 0), _V(0, 1, 0), _V(-l, 0, 0), _V(0, -1, 0), THGROUP_ATT_BANKLEFT},
        {_V(l, 0, 0), _V(0, -1, 0), _V(-l, 0, 0), _V(0, 1, 0), THGROUP_ATT_BANKRIGHT},
    };
    PROPELLANT_HANDLE tank = v->GetPropellantHandleByIndex(0);
    for (const Pair& p : pairs) {
        THRUSTER_HANDLE th[2] = {v->CreateThruster(p.pos1, p.dir1, thrust, tank, 3000.0),
                                 v->CreateThruster(p.pos2, p.dir2, thrust, tank, 3000.0)};
        v->CreateThrusterGroup(th, 2, p.group);
    }
}
