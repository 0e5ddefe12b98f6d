// Tanks, main engines and reaction control of every configuration, checked
// against the tables of the design; the Centaur's rear offset; propellant
// carried over between applications of a configuration.
#include "sp_fixture.h"

using namespace sptest;

namespace {

// Expected propulsion is written out as tables of plain structs and compared with the records the
// host holds after a spaceplane is created, reconfigured or loaded. checkPropulsion picks a
// reaction-control layout by configuration, checks the totals, then walks the host's thruster,
// group and flame lists with three running indices, handing single records to checkThruster and
// checkFlame. The tables must therefore list entries in the order the module creates them. The
// later tests alter tank masses or the configuration by hand and rebuild through
// clbkVisualCreated, or load a scenario, to see which propellant survives.
const double G0 = 9.81;

// ---------------------------------------------------------------- expected tables

struct ExpFlame {
    VECTOR3 pos; // with rear set, z is relative to the rear offset
    VECTOR3 dir;
    // Selects the scales checkFlame expects: length 0.8 and width 0.25 when true, 1.5 and 0.35
    // otherwise.
    bool small;
    bool rear;
};

struct ExpRcsGroup {
    THGROUP_TYPE type;
    VECTOR3 pos1, dir1;
    int count; // 1 or 2
    // Left zero and not read when count is 1.
    VECTOR3 pos2, dir2;
    // All flames of a group are expected on its first thruster, including those drawn where the
    // second one would push.
    std::vector<ExpFlame> flames;
};

const VECTOR3 UP = {{0, 1, 0}}, DN = {{0, -1, 0}}, LT = {{-1, 0, 0}}, RT = {{1, 0, 0}};
const VECTOR3 FW = {{0, 0, 1}}, BK = {{0, 0, -1}};
ExpFlame big(double x, double y, double z, VECTOR3 d) {
    return {{{x, y, z}}, d, false, false};
}
ExpFlame small(double x, double y, double z, VECTOR3 d) {
    return {{{x, y, z}}, d, true, false};
}
// z = Z + dz
ExpFlame rear(double x, double y, double dz, VECTOR3 d) {
    return {{{x, y, dz}}, d, false, true};
}

// clang-format off
std::vector<ExpRcsGroup> launchLayout() {
    // Twelve groups with 20 thrusters and 48 flames, 32 of them placed with rear(). Two later
    // tests state the 20 and the 32 as literals, so a row added or removed here has to be carried
    // over to them.
    return {
        {THGROUP_ATT_PITCHUP, {{0, 0, 5}}, UP, 2, {{0, 0, -5}}, DN,
         {rear(1.7, 0.25, -5.5, UP), rear(-1.7, 0.25, -5.5, UP), big(1.18, -1.27, -0.35, DN),
          big(-1.18, -1.27, -0.35, DN)}},
        {THGROUP_ATT_UP, {{0, -0.2, -5.25}}, UP, 2, {{0, -0.75, 5.25}}, UP,
         {rear(1.7, -0.187, -5.35, DN), rear(-1.7, -0.187, -5.35, DN),
          big(1.18, -1.27, -0.35, DN), big(-1.18, -1.27, -0.35, DN)}},
        {THGROUP_ATT_DOWN, {{0, -0.2, -5.25}}, DN, 2, {{0, -0.75, 5.25}}, DN,
         {rear(1.7, 0.25, -5.5, UP), rear(-1.7, 0.25, -5.5, UP), small(2.15, -1.0, 3.94, UP),
          small(-2.15, -1.0, 3.94, UP), small(2.3, -1.0, 3.8, UP), small(-2.3, -1.0, 3.8, UP)}},
        {THGROUP_ATT_PITCHDOWN, {{0, 0, 5}}, DN, 2, {{0, 0, -5}}, UP,
         {rear(1.7, -0.187, -5.35, DN), rear(-1.7, -0.187, -5.35, DN),
          small(2.15, -1.0, 3.94, UP), small(-2.15, -1.0, 3.94, UP), small(2.3, -1.0, 3.8, UP),
          small(-2.3, -1.0, 3.8, UP)}},
        {THGROUP_ATT_YAWLEFT, {{0, 0, 4}}, LT, 2, {{0, 0, -4}}, RT,
         {rear(-0.21, 1.7, -5.35, LT), rear(-0.21, -1.7, -5.35, LT), big(1.1, -0.5, 2.3, RT)}},
        {THGROUP_ATT_YAWRIGHT, {{0, 0, 4}}, RT, 2, {{0, 0, -4}}, LT,
         {rear(0.25, 1.7, -5.55, RT), rear(0.25, -1.7, -5.55, RT), big(-1.1, -0.5, 2.3, LT)}},
        {THGROUP_ATT_LEFT, {{2, 0, 0}}, LT, 1, {}, {},
         {rear(0.25, 1.7, -5.55, RT), rear(0.25, -1.7, -5.55, RT), big(1.1, -0.5, 2.3, RT)}},
        {THGROUP_ATT_RIGHT, {{2, 0, 0}}, RT, 1, {}, {},
         {rear(-0.21, 1.7, -5.35, LT), rear(-0.21, -1.7, -5.35, LT), big(-1.1, -0.5, 2.3, LT)}},
        {THGROUP_ATT_BANKRIGHT, {{13, 0, 0}}, DN, 2, {{-13, 0, 0}}, UP,
         {rear(-0.21, 1.7, -5.35, LT), rear(0.25, -1.7, -5.55, RT), rear(1.7, 0.25, -5.5, UP),
          rear(-1.7, -0.187, -5.35, DN)}},
        {THGROUP_ATT_BANKLEFT, {{13, 0, 0}}, UP, 2, {{-13, 0, 0}}, DN,
         {rear(0.25, 1.7, -5.55, RT), rear(-0.21, -1.7, -5.35, LT), rear(1.7, -0.187, -5.35, DN),
          rear(-1.7, 0.25, -5.5, UP)}},
        {THGROUP_ATT_FORWARD, {{0, 0, -4}}, FW, 1, {}, {},
         {rear(1.7, 0, -5.75, BK), rear(-1.7, 0, -5.75, BK), rear(0, 1.7, -5.75, BK),
          rear(0, -1.7, -5.75, BK)}},
        {THGROUP_ATT_BACK, {{0, 0, 4}}, BK, 1, {}, {},
         {rear(1.7, 0, -5.15, FW), rear(-1.7, 0, -5.15, FW), rear(0, 1.7, -5.15, FW),
          rear(0, -1.7, -5.15, FW)}},
    };
}

std::vector<ExpRcsGroup> ownLayout(int configuration) {
    // Seven groups shared by configurations 1 and 2. The forward group is appended last because
    // its flames differ, which also fixes its place in the creation order the checks follow.
    std::vector<ExpRcsGroup> groups = {
        {THGROUP_ATT_PITCHUP, {{0, 0, 5}}, UP, 2, {{0, 0, -5}}, DN,
         {big(0.2, 1.3, 0.4, UP), big(-0.2, 1.3, 0.4, UP)}},
        {THGROUP_ATT_DOWN, {{0, -0.2, -5.25}}, DN, 2, {{0, -0.75, 5.25}}, DN,
         {small(2.15, -1.0, 3.94, UP), small(-2.15, -1.0, 3.94, UP), small(2.3, -1.0, 3.8, UP),
          small(-2.3, -1.0, 3.8, UP)}},
        {THGROUP_ATT_PITCHDOWN, {{0, 0, 5}}, DN, 2, {{0, 0, -5}}, UP,
         {big(1.18, -1.27, -0.35, DN), big(-1.18, -1.27, -0.35, DN)}},
        {THGROUP_ATT_YAWLEFT, {{0, 0, 4}}, LT, 2, {{0, 0, -4}}, RT, {big(-1.1, -0.5, 2.3, LT)}},
        {THGROUP_ATT_YAWRIGHT, {{0, 0, 4}}, RT, 2, {{0, 0, -4}}, LT, {big(1.1, -0.5, 2.3, RT)}},
        {THGROUP_ATT_BANKRIGHT, {{13, 0, 0}}, DN, 2, {{-13, 0, 0}}, UP,
         {small(2.15, -1.0, 3.94, UP), small(2.3, -1.0, 3.8, UP)}},
        {THGROUP_ATT_BANKLEFT, {{13, 0, 0}}, UP, 2, {{-13, 0, 0}}, DN,
         {small(-2.15, -1.0, 3.94, UP), small(-2.3, -1.0, 3.8, UP)}},
    };
    // With the forward group there are 15 thrusters either way, but 16 flames in configuration 1
    // and 15 in configuration 2.
    if (configuration == 1) {
        groups.push_back({THGROUP_ATT_FORWARD, {{0, 0, -4}}, FW, 1, {}, {},
                          {small(1.4, 0, -2.88, BK), small(-1.4, 0, -2.88, BK)}});
    } else {
        groups.push_back({THGROUP_ATT_FORWARD, {{0, 0, -4}}, FW, 1, {}, {},
                          {small(0, 0.35, 0.23, BK)}});
    }
    return groups;
}
// clang-format on

struct ExpMain {
    int count;
    // Needs one entry per engine, since the check indexes it up to count.
    std::vector<VECTOR3> pos;
    // Compared as recorded, without normalising: the deorbit engines' (0, 0.1472, 1) is about
    // 1.011 long and must come back with exactly those components.
    VECTOR3 dir;
    double thrust, isp, ispRef;
    double tankMax;
    double flameLength, flameWidth;
    const char* texture;
};

struct PropulsionCase {
    const char* className;
    int configuration;
    double rearOffset;
    std::vector<double> tanks; // max masses in creation order
    // Given as a capacity rather than an index. That identifies the tank because the capacities
    // within one row differ from each other.
    double defaultTank;
    ExpMain main;
};

// clang-format off
std::vector<PropulsionCase> propulsionCases() {
    // A row with an engine count of 0, as for the spaceplane alone, leaves its other engine
    // figures unread; the check then expects no main group at all.
    return {
        {"QuorvelWTranstage", 0, 0.0, {10297, 1040}, 10297,
         {2, {_V(0, 0.72, -8.5), _V(0, -0.72, -8.5)}, FW, 73427.85, 3099.96, 3099.96, 10297,
          8, 0.9, "RealExhaust"}},
        {"QuorvelWCentaur", 0, -2.0, {10297, 1040}, 10297,
         {2, {_V(0, 0.72, -11.75), _V(0, -0.72, -11.75)}, FW, 73427.85, 4355.64, 4355.64, 10297,
          8, 0.9, "Exhaust_atsme"}},
        {"QuorvelWChariot", 0, 0.0, {10297, 1040}, 10297,
         {1, {_V(0, 0, -9.2)}, FW, 76468.95, 4139.82, 3580.65, 10297,
          11, 1.1, "FluorineExhaust"}},
        {"QuorvelWDeorbit", 1, 0.0, {1040, 200}, 1040,
         {4, {_V(-0.271, -0.136, -2.8), _V(0.271, -0.136, -2.8), _V(-0.271, -0.688, -2.8),
              _V(0.271, -0.688, -2.8)},
          _V(0, 0.1472, 1), 44488.35, 2599.65, 2266.11, 1040, 2, 0.3, "RealExhaust"}},
        {"Quorvel", 2, 0.0, {200}, 200, {0, {}, FW, 0, 0, 0, 0, 0, 0, ""}},
    };
}
// clang-format on

// ---------------------------------------------------------------- checks

void checkThruster(const host::Vessel& v, const host::Thruster& t, const VECTOR3& pos,
                   const VECTOR3& dir, double thrust, double isp, double ispRef, double tankMax) {
    // Used for main engines and reaction control alike. A failed ASSERT in here leaves just this
    // helper, so the caller goes on to its next thruster.
    EXPECT_TRUE(sameVec(t.pos, pos));
    EXPECT_TRUE(sameVec(t.dir, dir));
    EXPECT_NEAR(t.max0, thrust, 1e-9);
    EXPECT_NEAR(t.isp0, isp, 1e-9);
    EXPECT_NEAR(t.ispRef, ispRef, 1e-9);
    EXPECT_EQ(t.pRef, 101400.0);
    ASSERT_NE(t.tank, nullptr);
    EXPECT_EQ(t.tank->maxMass, tankMax);
    // The capacity alone could match a tank that has since been removed, so the pointer is also
    // looked up among the tanks the vessel holds now.
    EXPECT_GE(tankIndex(v, t.tank), 0);
    EXPECT_EQ(t.level, 0.0);
}

void checkFlame(const host::Exhaust& e, const host::Thruster* owner, const ExpFlame& f,
                double rearOffset) {
    VECTOR3 pos = f.pos;
    // For the Centaur a table z of -5.5 becomes -5.5 + -2.0 = -7.5. Flames without the rear mark
    // keep their z whatever the offset.
    if (f.rear) pos.z += rearOffset;
    EXPECT_EQ(e.thruster, owner);
    EXPECT_TRUE(e.ownGeometry);
    EXPECT_TRUE(sameVec(e.pos, pos));
    EXPECT_TRUE(sameVec(e.dir, f.dir));
    EXPECT_EQ(e.lscale, f.small ? 0.8 : 1.5);
    EXPECT_EQ(e.wscale, f.small ? 0.25 : 0.35);
    ASSERT_NE(e.texture, nullptr);
    EXPECT_EQ(e.texture->name, "exhaust_atrcs");
}

// Walks thrusters, groups and flames in creation order: main engines first,
// then the reaction-control groups.
void checkPropulsion(const host::Vessel& v, const PropulsionCase& c) {
    // The ASSERTs on list sizes come before the indexing that relies on them. A failure returns
    // from this function, and the calling test still goes on to the next configuration.
    ASSERT_EQ(v.tanks.size(), c.tanks.size());
    for (size_t i = 0; i < c.tanks.size(); ++i) {
        EXPECT_EQ(v.tanks[i]->maxMass, c.tanks[i]);
        // A newly created vessel starts with full tanks, so mass equals capacity.
        EXPECT_EQ(v.tanks[i]->mass, c.tanks[i]);
        EXPECT_EQ(v.tanks[i]->efficiency, 1.0);
    }
    ASSERT_NE(v.primaryTank(), nullptr);
    EXPECT_EQ(v.primaryTank()->maxMass, c.defaultTank);

    const ExpMain& m = c.main;
    std::vector<ExpRcsGroup> rcs =
        c.configuration == 0 ? launchLayout() : ownLayout(c.configuration);
    size_t rcsThrusters = 0, rcsFlames = 0;
    for (const ExpRcsGroup& g : rcs) {
        rcsThrusters += g.count;
        rcsFlames += g.flames.size();
    }
    // Totals come first, so the walk below cannot run past a list and surplus records are noticed.
    // For the Transtage this means 2 + 20 thrusters, 1 + 12 groups and 2 + 48 flames.
    ASSERT_EQ(v.thrusters.size(), m.count + rcsThrusters);
    ASSERT_EQ(v.groups.size(), (m.count ? 1 : 0) + rcs.size());
    ASSERT_EQ(v.exhausts.size(), m.count + rcsFlames);

    // These positions are not reset between the main engines and reaction control. Each record
    // checked has to advance its own index, or everything after it is compared with the wrong row.
    size_t th = 0, grp = 0, ex = 0;
    if (m.count > 0) {
        const host::ThrusterGroup& mainGroup = *v.groups[grp++];
        EXPECT_EQ(mainGroup.type, THGROUP_MAIN);
        ASSERT_EQ(mainGroup.thrusters.size(), size_t(m.count));
        for (int i = 0; i < m.count; ++i) {
            SCOPED_TRACE("main thruster " + std::to_string(i));
            const host::Thruster& t = *v.thrusters[th];
            checkThruster(v, t, m.pos[i], m.dir, m.thrust, m.isp, m.ispRef, m.tankMax);
            // Compares addresses, so the group must refer to this very thruster and not to another
            // with equal figures.
            EXPECT_EQ(mainGroup.thrusters[i], &t);
            const host::Exhaust& e = *v.exhausts[ex++];
            EXPECT_EQ(e.thruster, &t);
            // Main flames carry no position or direction of their own, unlike the reaction-control
            // flames, so just their size and texture are compared.
            EXPECT_FALSE(e.ownGeometry);
            EXPECT_EQ(e.lscale, m.flameLength);
            EXPECT_EQ(e.wscale, m.flameWidth);
            ASSERT_NE(e.texture, nullptr);
            EXPECT_EQ(e.texture->name, m.texture);
            ++th;
        }
    } else {
        EXPECT_EQ(groupOf(v, THGROUP_MAIN), nullptr);
    }

    // In configuration 0 reaction control feeds from the 10297 tank, which also supplies the main
    // engines. In the other two it feeds from the 200 tank.
    double rcsTank = c.configuration == 0 ? 10297 : 200;
    for (const ExpRcsGroup& g : rcs) {
        SCOPED_TRACE("rcs group " + std::to_string(g.type));
        const host::ThrusterGroup& group = *v.groups[grp++];
        EXPECT_EQ(group.type, g.type);
        ASSERT_EQ(group.thrusters.size(), size_t(g.count));
        // Kept past the increment of th below, because the flames are checked against this first
        // thruster after the second one has been passed.
        const host::Thruster* t1 = v.thrusters[th].get();
        checkThruster(v, *t1, g.pos1, g.dir1, 2452.5, 3099.96, 0.0, rcsTank);
        EXPECT_EQ(group.thrusters[0], t1);
        ++th;
        if (g.count == 2) {
            checkThruster(v, *v.thrusters[th], g.pos2, g.dir2, 2452.5, 3099.96, 0.0, rcsTank);
            EXPECT_EQ(group.thrusters[1], v.thrusters[th].get());
            ++th;
        }
        for (const ExpFlame& f : g.flames)
            checkFlame(*v.exhausts[ex++], t1, f, c.rearOffset);
    }
}

TEST(QuorvelPropulsion, EachConfigurationMatchesItsTables) {
    for (const PropulsionCase& c : propulsionCases()) {
        SCOPED_TRACE(c.className);
        // A new world for each row keeps vessels of earlier rows out of the way.
        Sim sim;
        host::Vessel* v = sim.create("Q1", c.className);
        ASSERT_NE(v, nullptr);
        checkPropulsion(*v, c);
    }
}

TEST(QuorvelPropulsion, DeorbitEnginesHaveStreamsAndKeptFlameIds) {
    Sim sim;
    host::Vessel* v = sim.create("Q1", "QuorvelWDeorbit");
    ASSERT_NE(v, nullptr);
    Quorvel* q = quorvelOf(v);
    std::vector<const host::Stream*> streams;
    // Reentry streams sit in the same list and are left out, so the remaining ones can be matched
    // to the four engines by index.
    for (const auto& s : v->streams) {
        if (!s->reentry) streams.push_back(s.get());
    }
    ASSERT_EQ(streams.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Index i works for streams, thrusters and flames alike because the main engines are
        // created before reaction control.
        EXPECT_EQ(streams[i]->thruster, v->thrusters[i].get());
        EXPECT_TRUE(streams[i]->ownPos);
        EXPECT_TRUE(sameVec(streams[i]->pos, v->thrusters[i]->pos));
        EXPECT_EQ(streams[i]->params.srcsize, 0.5);
        EXPECT_EQ(streams[i]->params.srcrate, 3.0);
        EXPECT_EQ(streams[i]->params.v0, 500.0);
        EXPECT_EQ(streams[i]->params.lifetime, 1.0);
        EXPECT_EQ(streams[i]->params.growthrate, 50.0);
        EXPECT_EQ(streams[i]->params.ltype, PARTICLESTREAMSPEC::EMISSIVE);
        EXPECT_EQ(streams[i]->params.atmsmap, PARTICLESTREAMSPEC::ATM_FLAT);
        EXPECT_EQ(streams[i]->params.amin, 0.3);
        EXPECT_NE(streams[i]->params.tex, nullptr);
        // The module keeps the ids the host gave these four flames, in engine order.
        EXPECT_EQ(q->deorbitExhausts[i], v->exhausts[i]->id);
        // The module's handle is opaque, so both sides are reduced to plain addresses to show that
        // it refers to the host's thruster.
        EXPECT_EQ(reinterpret_cast<void*>(q->mainThrusters[i]), (void*)v->thrusters[i].get());
    }
}

TEST(QuorvelPropulsion, CentaurRearOffsetMovesOnlyTheTailFlames) {
    Sim sim;
    host::Vessel* t = sim.create("T", "QuorvelWTranstage");
    // Placed 1000 further along the orbit status's z axis, so the two ships do not start at the
    // same point.
    host::Vessel* c = sim.create("C", "QuorvelWCentaur", 1000.0);
    ASSERT_TRUE(t && c);
    // The reaction-control thrusters follow the two main engines.
    ASSERT_EQ(t->thrusters.size(), c->thrusters.size());
    for (size_t i = 2; i < t->thrusters.size(); ++i) {
        EXPECT_TRUE(sameVec(t->thrusters[i]->pos, c->thrusters[i]->pos)) << i;
    }
    ASSERT_EQ(t->exhausts.size(), c->exhausts.size());
    int moved = 0;
    // Starts after the two main flames. Those engines move from z -8.5 to -11.75, a shift of -3.25
    // that is unrelated to the rear offset.
    for (size_t i = 2; i < t->exhausts.size(); ++i) {
        VECTOR3 d = c->exhausts[i]->pos - t->exhausts[i]->pos;
        EXPECT_EQ(d.x, 0.0);
        EXPECT_EQ(d.y, 0.0);
        // An unmoved flame gives exactly 0 because both ships use the same figure. A moved one
        // gets a small tolerance, as adding -2.0 to a value such as -5.35 may round.
        EXPECT_TRUE(d.z == 0.0 || std::fabs(d.z + 2.0) < 1e-12) << i;
        if (d.z != 0.0) ++moved;
    }
    EXPECT_EQ(moved, 32); // every flame placed relative to the tail
}

// ---------------------------------------------------------------- carry-over

TEST(QuorvelPropellant, ReapplyingKeepsWhatIsLeft) {
    Sim sim;
    host::Vessel* v = sim.create("Q1", "QuorvelWTranstage");
    ASSERT_NE(v, nullptr);
    // Both values lie below the capacities of 10297 and 1040, so a tank refilled by the rebuild
    // would show.
    v->tanks[0]->mass = 5000.0;
    v->tanks[1]->mass = 700.0;
    // This callback applies the configuration again. Running it twice also covers a rebuild that
    // starts from tanks which were themselves rebuilt.
    v->iface2()->clbkVisualCreated(nullptr, 1);
    v->iface2()->clbkVisualCreated(nullptr, 1);
    ASSERT_EQ(v->tanks.size(), 2u);
    EXPECT_EQ(v->tanks[0]->mass, 5000.0);
    EXPECT_EQ(v->tanks[1]->mass, 700.0);
    EXPECT_EQ(v->thrusters.size(), 2u + 20u); // rebuilt, not added
}

TEST(QuorvelPropellant, DroppedTankIsGoneAndNewTankIsFull) {
    Sim sim;
    host::Vessel* v = sim.create("Q1", "QuorvelWTranstage");
    ASSERT_NE(v, nullptr);
    Quorvel* q = quorvelOf(v);
    v->tanks[1]->mass = 300.0; // deorbit stage
    // Setting the member changes nothing in the host by itself; the callback that follows rebuilds
    // tanks and engines from it.
    q->configuration = 1;
    v->iface2()->clbkVisualCreated(nullptr, 1);
    ASSERT_EQ(v->tanks.size(), 2u);
    EXPECT_EQ(q->upperStageTank, nullptr);
    // The 1040 tank moves from index 1 to index 0 when the upper stage's tank goes, and takes its
    // remaining 300 along. Propellant therefore follows the tank's role, not its index.
    EXPECT_EQ(v->tanks[0]->maxMass, 1040.0);
    EXPECT_EQ(v->tanks[0]->mass, 300.0);
    EXPECT_EQ(v->tanks[1]->maxMass, 200.0);
    EXPECT_EQ(v->tanks[1]->mass, 200.0);
    EXPECT_EQ(v->primaryTank(), v->tanks[0].get());

    // Dropping the deorbit stage leaves the 200 tank alone and no main engines, so the module's
    // handles to both must be cleared.
    q->configuration = 2;
    v->iface2()->clbkVisualCreated(nullptr, 1);
    ASSERT_EQ(v->tanks.size(), 1u);
    EXPECT_EQ(v->tanks[0]->maxMass, 200.0);
    EXPECT_EQ(q->deorbitTank, nullptr);
    EXPECT_EQ(q->mainGroup, nullptr);
}

TEST(QuorvelPropellant, ScenarioStackOnSoloClassEndsWithThreeTanks) {
    Sim sim;
    host::Vessel* v = sim.loadShip("Quorvel", {"CONFIGURATION 0", "PRPLEVEL 0:0.25 1:1 2:1"});
    ASSERT_NE(v, nullptr);
    // The own tank made at class set-up comes first and stays; the scenario's
    // levels refer to the tanks as they stand after loading.
    ASSERT_EQ(v->tanks.size(), 3u);
    // Level 0.25 of the 200 tank gives 50. Index 0 is the own tank here, whereas on a ship created
    // with the launch stack it would be the upper stage's.
    EXPECT_EQ(v->tanks[0]->maxMass, 200.0);
    EXPECT_EQ(v->tanks[0]->mass, 50.0);
    EXPECT_EQ(v->tanks[1]->maxMass, 10297.0);
    EXPECT_EQ(v->tanks[1]->mass, 10297.0);
    EXPECT_EQ(v->tanks[2]->maxMass, 1040.0);
    // The default tank is the upper stage's although it is not the first in the list.
    EXPECT_EQ(v->primaryTank(), v->tanks[1].get());
    // the launch reaction control draws on the upper stage's tank
    const host::ThrusterGroup* pitch = groupOf(*v, THGROUP_ATT_PITCHUP);
    ASSERT_NE(pitch, nullptr);
    EXPECT_EQ(pitch->thrusters[0]->tank, v->tanks[1].get());
}

} // namespace
