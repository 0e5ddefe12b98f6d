// Creation by class name: generic class keys, module libraries, failures.
#include "host_fixture.h"

#include "host/world/vessel_records.h"

// Creates vessels by class name and checks what comes out: vessels built from the keys of their
// class file alone, vessels whose module library works on top of those keys, and creations that
// fail. A failure gives no vessel but a create_failed event with its reason, so the tests read the
// event log as well as the vessel. The expected numbers mirror the class files in the test root,
// and the two have to change together.
TEST_F(HostTest, PlainVesselIsBuiltFromItsClassFileKeys) {
    host::Vessel* v = create("P1", "Plain");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->module, nullptr);
    ASSERT_NE(v->iface2(), nullptr);
    EXPECT_STREQ(v->iface->GetClassName(), "Plain");
    EXPECT_DOUBLE_EQ(v->size, 4.5);
    EXPECT_DOUBLE_EQ(v->emptyMass, 1200);
    EXPECT_DOUBLE_EQ(v->pmi.y, 3);
    EXPECT_DOUBLE_EQ(v->crossSections.z, 7);
    ASSERT_EQ(v->tanks.size(), 1u);
    EXPECT_DOUBLE_EQ(v->tanks[0]->maxMass, 300);
    // 1200 of empty mass plus the full tank's 300.
    EXPECT_DOUBLE_EQ(v->mass(), 1500); // created full (fuel level 1 in the status)
    ASSERT_EQ(v->thrusters.size(), 2u);
    const host::ThrusterGroup* main = v->groupOfType(THGROUP_MAIN);
    const host::ThrusterGroup* hover = v->groupOfType(THGROUP_HOVER);
    ASSERT_TRUE(main && hover);
    EXPECT_DOUBLE_EQ(main->thrusters[0]->max0, 2000);
    EXPECT_DOUBLE_EQ(main->thrusters[0]->dir.z, 1);
    EXPECT_DOUBLE_EQ(main->thrusters[0]->isp0, 3000);
    EXPECT_EQ(main->thrusters[0]->tank, v->tanks[0].get());
    EXPECT_DOUBLE_EQ(hover->thrusters[0]->max0, 1500);
    EXPECT_DOUBLE_EQ(hover->thrusters[0]->dir.y, 1);
    ASSERT_EQ(v->parentPoints.size(), 1u);
    ASSERT_EQ(v->childPoints.size(), 1u);
    EXPECT_EQ(v->parentPoints[0]->id, "BOLT");
    EXPECT_DOUBLE_EQ(v->parentPoints[0]->pos.y, -1);
    EXPECT_DOUBLE_EQ(v->parentPoints[0]->dir.y, -1);
    EXPECT_DOUBLE_EQ(v->parentPoints[0]->rot.z, 1);
    EXPECT_EQ(v->childPoints[0]->id, "SEAT1");
    ASSERT_EQ(v->docks.size(), 1u);
    EXPECT_DOUBLE_EQ(v->docks[0]->pos.z, 5);
    EXPECT_DOUBLE_EQ(v->docks[0]->rot.y, 1);
    EXPECT_TRUE(v->enableFocus);
    EXPECT_EQ(events("created", {"\"name\":\"P1\"", "\"class\":\"Plain\""}).size(), 1u);
}

TEST_F(HostTest, ClassNamesWithEitherSeparatorNameASubfolder) {
    for (const char* cls : {"Sub/Nested", "Sub\\Nested"}) {
        // Character 3 is the separator itself, which gives the two vessels different names; a
        // second one under a live vessel's name would be refused.
        host::Vessel* v = create(std::string("N") + cls[3], cls);
        ASSERT_NE(v, nullptr) << cls;
        EXPECT_DOUBLE_EQ(v->size, 9) << cls;
    }
    host::Vessel* nf = create("NF", "NoFocus");
    ASSERT_NE(nf, nullptr);
    EXPECT_FALSE(nf->enableFocus);
}

TEST_F(HostTest, FailedCreationsAreEventsAndTheRunGoesOn) {
    const struct {
        const char* name;
        const char* cls;
        const char* reason;
    } cases[] = {{"X1", "NoSuchClass", "unknown class"},
                 {"X2", "Missing", "module library NoSuchModule"},
                 {"", "Plain", "empty name"}};
    for (const auto& c : cases) {
        EXPECT_EQ(create(c.name, c.cls), nullptr) << c.cls;
        EXPECT_EQ(events("create_failed", {c.reason}).size(), 1u) << c.cls;
    }
    EXPECT_EQ(oapiCreateVessel("X3", "NoSuchClass", VESSELSTATUS{}), nullptr);
    // Failed creations must leave nothing half made in the list.
    EXPECT_EQ(world->vesselCount(), 0u);
    world->step();
    ASSERT_NE(create("OK", "Plain"), nullptr);
    // The class differs, so it is the name alone that collides.
    EXPECT_EQ(create("OK", "Bare"), nullptr) << "a live vessel's name is taken";
    EXPECT_EQ(events("create_failed", {"name in use"}).size(), 1u);
    EXPECT_EQ(world->vesselCount(), 1u);
}

// The keys of Probe.cfg are applied before the module's turn: size, empty mass and tank come from
// them, and the module still gets the file's lines to read for itself.
TEST_F(HostTest, ModuleGetsGenericKeysFirstThenItsClassFile) {
    host::Vessel* v = create("M1", "Probe");
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->module, nullptr);
    EXPECT_EQ(oapiGetVesselInterface(host::toHandle(v)), v->iface);
    EXPECT_DOUBLE_EQ(v->size, 3);
    EXPECT_DOUBLE_EQ(v->emptyMass, 500);
    EXPECT_EQ(v->tanks.size(), 1u);
    // Probe.cfg has six lines, all handed to clbkSetClassCaps.
    EXPECT_EQ(probe("M1", "caps_lines").size(), 1u);
    EXPECT_NE(probe("M1", "caps_lines")[0].find("\"value\":6"), std::string::npos);
}

TEST_F(HostTest, ModuleTankReplacesTheGenericOne) {
    host::Vessel* v = create("M2", "ProbeTank");
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->tanks.size(), 1u);
    EXPECT_DOUBLE_EQ(v->tanks[0]->maxMass, 50);
    ASSERT_EQ(v->thrusters.size(), 1u) << "the generic main engine stays, without its tank";
    // The generic engine was tied to the tank that the module's tank of 50 replaced. It must end
    // up with no tank, not with a pointer to one that is gone.
    EXPECT_EQ(v->thrusters[0]->tank, nullptr);
}
