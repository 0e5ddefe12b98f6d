// The crew member as its class file and class set-up make it: what the host
// sees after creating it by class name.
#include "crew_fixture.h"

#include "host/world/mesh_store.h"

using namespace crewtest;

namespace {

struct ClassCase {
    const char* className;
    double emptyMass;
    double maxFuel;
    VECTOR3 seat, leftHand, rightHand;
    const char* mesh; // null: the vessel's one mesh entry has no template
};

const ClassCase kClassCases[] = {
    {"tarsel_leva",
     120.0,
     20.0,
     {{0, -0.35, 0}},
     {{-0.35, 0, 0.35}},
     {{0.35, 0, 0.35}},
     "tarsel_leva"},
    // Lower-case keys without blanks around '='.
    {"Fixtures/EvaCrewLower",
     95.0,
     12.5,
     {{0.1, -0.2, 0.3}},
     {{-0.4, 0.1, 0.3}},
     {{0.4, 0.1, 0.3}},
     "eva_lower"},
    // Repeated keys keep the last value that parses; a line without '=' is
    // passed over; a vector parsed in part keeps the rest.
    {"Fixtures/EvaCrewBadLines",
     80.0,
     15.0,
     {{0, 0, 0}},
     {{-0.3, 0, 0}},
     {{0.5, 0.1, 0.2}},
     "eva_second"},
    // No keys: no mass, an empty tank, every point at the origin, no mesh.
    {"Fixtures/EvaCrewBare", 0.0, 0.0, {{0, 0, 0}}, {{0, 0, 0}}, {{0, 0, 0}}, nullptr},
};

class ClassFileTest : public ::testing::TestWithParam<ClassCase> {};

TEST_P(ClassFileTest, KeysGiveMassTankPointsAndMesh) {
    const ClassCase& c = GetParam();
    CrewSim sim;
    host::Vessel* v = sim.orbiting("C1-EVA1", c.className);
    ASSERT_NE(v, nullptr);

    EXPECT_DOUBLE_EQ(v->emptyMass, c.emptyMass);
    ASSERT_EQ(v->tanks.size(), 1u) << "the module's tank is the only one";
    EXPECT_DOUBLE_EQ(v->tanks[0]->maxMass, c.maxFuel);
    EXPECT_DOUBLE_EQ(v->tanks[0]->mass, c.maxFuel) << "created full";

    ASSERT_EQ(v->parentPoints.size(), 1u);
    ASSERT_EQ(v->childPoints.size(), 2u);
    const host::Attachment& seat = *v->parentPoints[0];
    const host::Attachment& left = *v->childPoints[0];
    const host::Attachment& right = *v->childPoints[1];
    EXPECT_EQ(seat.id, "BUTT");
    EXPECT_EQ(left.id, "HANL");
    EXPECT_EQ(right.id, "HANR");
    EXPECT_TRUE(near3(seat.pos, c.seat, 1e-12));
    EXPECT_TRUE(near3(left.pos, c.leftHand, 1e-12));
    EXPECT_TRUE(near3(right.pos, c.rightHand, 1e-12));

    ASSERT_EQ(v->meshes.size(), 1u) << "two Meshname lines still show one mesh";
    if (c.mesh) {
        ASSERT_NE(v->meshes[0].mesh, nullptr);
        EXPECT_EQ(v->meshes[0].mesh->name, c.mesh);
    } else {
        EXPECT_EQ(v->meshes[0].mesh, nullptr);
    }

    // Thrust and specific impulse are fixed, whatever MaxAttitudeThrust or Isp say.
    ASSERT_EQ(v->thrusters.size(), 20u);
    for (const auto& th : v->thrusters) {
        EXPECT_DOUBLE_EQ(th->max0, 10.0);
        EXPECT_DOUBLE_EQ(th->isp0, 1200.0);
        EXPECT_DOUBLE_EQ(th->ispRef, 0.0);
        EXPECT_DOUBLE_EQ(th->pRef, 101400.0);
        EXPECT_EQ(th->tank, v->tanks[0].get());
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, ClassFileTest, ::testing::ValuesIn(kClassCases),
                         [](const ::testing::TestParamInfo<ClassCase>& info) {
                             std::string n = info.param.className;
                             const size_t slash = n.find('/');
                             return slash == std::string::npos ? n : n.substr(slash + 1);
                         });

TEST(CrewBody, SuitBodyAndPoints) {
    CrewSim sim;
    host::Vessel* v = sim.orbiting("C1-EVA1", "tarsel_leva");
    ASSERT_NE(v, nullptr);
    EXPECT_DOUBLE_EQ(v->size, 1.0);
    EXPECT_TRUE(near3(v->touchdown[0], _V(0, -0.95, 10), 0));
    EXPECT_TRUE(near3(v->touchdown[1], _V(-10, -0.95, -4), 0));
    EXPECT_TRUE(near3(v->touchdown[2], _V(10, -0.95, -4), 0));
    EXPECT_DOUBLE_EQ(v->frictionLng, 0.3);
    EXPECT_DOUBLE_EQ(v->frictionLat, 0.8);
    EXPECT_TRUE(near3(v->cameraOffset, _V(0, 0.75, 0), 0));
    EXPECT_TRUE(near3(v->pmi, _V(0.35, 0.13, 0.35), 0));
    EXPECT_TRUE(near3(v->crossSections, _V(1.64, 0.77, 1.64), 0));
    EXPECT_TRUE(near3(_V(v->cwZPos, v->cwZNeg, v->cwX), _V(0.3, 0.3, 0.3), 0));
    EXPECT_DOUBLE_EQ(v->cwY, 0.3);
    EXPECT_TRUE(near3(v->rotDrag, _V(0.7, 0.7, 1.2), 0));
    EXPECT_EQ(v->liftCoeffFunc, nullptr);

    // The seat point hangs the crew member on others; others hang on the hands.
    const host::Attachment& seat = *v->parentPoints[0];
    EXPECT_TRUE(seat.toParent);
    EXPECT_TRUE(near3(seat.dir, _V(0, 1, 0), 0));
    EXPECT_TRUE(near3(seat.rot, _V(0, 0, 1), 0));
    for (const auto& hand : v->childPoints) {
        EXPECT_FALSE(hand->toParent);
        EXPECT_TRUE(near3(hand->dir, _V(0, 0, 1), 0));
        EXPECT_TRUE(near3(hand->rot, _V(0, 1, 0), 0));
        EXPECT_FALSE(hand->loose);
    }
}

// Each group, fired alone, pushes along one axis or turns about one axis.
// Torque M = F x r in the vessel frame; M.x > 0 pitches up, M.y > 0 yaws
// left, M.z > 0 banks right.
struct GroupCase {
    THGROUP_TYPE type;
    VECTOR3 force; // unit direction of the net force, or zero
    VECTOR3 turn;  // sign of the net torque per axis when the force is zero
};

const GroupCase kGroupCases[] = {
    {THGROUP_ATT_FORWARD, {{0, 0, 1}}, {{0, 0, 0}}},
    {THGROUP_ATT_BACK, {{0, 0, -1}}, {{0, 0, 0}}},
    {THGROUP_ATT_UP, {{0, 1, 0}}, {{0, 0, 0}}},
    {THGROUP_ATT_DOWN, {{0, -1, 0}}, {{0, 0, 0}}},
    {THGROUP_ATT_RIGHT, {{1, 0, 0}}, {{0, 0, 0}}},
    {THGROUP_ATT_LEFT, {{-1, 0, 0}}, {{0, 0, 0}}},
    {THGROUP_ATT_PITCHUP, {{0, 0, 0}}, {{1, 0, 0}}},
    {THGROUP_ATT_PITCHDOWN, {{0, 0, 0}}, {{-1, 0, 0}}},
    {THGROUP_ATT_YAWRIGHT, {{0, 0, 0}}, {{0, -1, 0}}},
    {THGROUP_ATT_YAWLEFT, {{0, 0, 0}}, {{0, 1, 0}}},
    {THGROUP_ATT_BANKLEFT, {{0, 0, 0}}, {{0, 0, -1}}},
    {THGROUP_ATT_BANKRIGHT, {{0, 0, 0}}, {{0, 0, 1}}},
};

TEST(CrewThrusters, TwelveGroupsPushAndTurnAlongOneAxisEach) {
    CrewSim sim;
    host::Vessel* v = sim.orbiting("C1-EVA1", "tarsel_leva");
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->groups.size(), 12u);
    for (THGROUP_TYPE none : {THGROUP_MAIN, THGROUP_RETRO, THGROUP_HOVER})
        EXPECT_EQ(v->groupOfType(none), nullptr);

    for (const GroupCase& c : kGroupCases) {
        SCOPED_TRACE(c.type);
        host::ThrusterGroup* g = v->groupOfType(c.type);
        ASSERT_NE(g, nullptr);
        VECTOR3 force = _V(0, 0, 0), torque = _V(0, 0, 0);
        for (host::Thruster* th : g->thrusters) {
            const VECTOR3 f = th->dir * th->max0;
            force += f;
            torque += crossp(f, th->pos);
        }
        if (length(c.force) > 0) {
            EXPECT_TRUE(near3(force, c.force * (10.0 * g->thrusters.size()), 1e-9));
        } else {
            EXPECT_TRUE(near3(force, _V(0, 0, 0), 1e-9));
            for (int axis = 0; axis < 3; ++axis) {
                if (c.turn.data[axis] == 0)
                    EXPECT_NEAR(torque.data[axis], 0.0, 1e-9) << "axis " << axis;
                else
                    EXPECT_GT(torque.data[axis] * c.turn.data[axis], 0.1) << "axis " << axis;
            }
        }
    }
}

// Sound requests of the class set-up, as the sound service reports them.
struct SoundCase {
    const char* className;
    std::vector<std::string> requests; // "op wave file value"
};

std::string describe(const std::string& event) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s %g %s %g", eventField(event, "op").c_str(),
                  eventNumber(event, "wave"), eventField(event, "file").c_str(),
                  eventNumber(event, "value"));
    return buf;
}

TEST(CrewSound, AmbianceReplacesTheStockSoundAndSwitchesItsOptionOff) {
    const SoundCase cases[] = {
        {"tarsel_leva", {"option 14  1"}},
        {"Fixtures/EvaCrewAmbiance",
         {"option 14  1", "replace 14 Sound\\Eva\\breath.wav nan", "option 14  0"}},
        // "Ambiance" without '=': the request carries no name and is refused.
        {"Fixtures/EvaCrewBadLines", {"option 14  1", "option 14  0"}},
    };
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.className);
        CrewSim sim(true);
        ASSERT_NE(sim.orbiting("C1-EVA1", c.className), nullptr);
        std::vector<std::string> got;
        for (const std::string& e : sim.eventsOf("sound"))
            got.push_back(describe(e));
        EXPECT_EQ(got, c.requests);
    }
}

} // namespace
