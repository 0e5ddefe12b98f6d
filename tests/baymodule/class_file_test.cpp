// The bay modules' class files: the body the module leaves to its class, and
// the "BOLT" point by which the spaceplane holds a module in its bay.
#include "bay_fixture.h"

#include <cstring>

using namespace baytest;

namespace {

// The spaceplane's bay point "X".
const VECTOR3 BAY_POINT = _V(0, 0, 4.8);
const VECTOR3 BAY_DIR = _V(0, 0, 1);
const VECTOR3 BAY_ROT = _V(0, -1, 0);

VECTOR3 toGlobal(const host::Vessel& v, const VECTOR3& local) {
    return v.pos + mul(v.rot, local);
}

class BayClassFile : public ::testing::TestWithParam<BayBuild> {};

TEST_P(BayClassFile, BoltPointSitsTheModuleInTheBayInTheCarriersFrame) {
    const BayBuild& build = GetParam();
    BaySim sim;
    // A carrier with the spaceplane's bay point, turned away from the axes.
    VESSELSTATUS vs = orbitStatus();
    vs.arot = _V(0.4, 0.2, -0.7);
    host::Vessel* carrier = sim.world.createVessel("C1", "Quorvel/SigIntAnt", &vs, 1);
    host::Vessel* bay = sim.create("B1", build.className);
    ASSERT_TRUE(carrier && bay);
    ASSERT_TRUE(bay->size > 0.0 && bay->emptyMass > 0.0);

    VESSEL* c = carrier->iface;
    ATTACHMENTHANDLE x = c->CreateAttachment(false, BAY_POINT, BAY_DIR, BAY_ROT, "X");
    ATTACHMENTHANDLE bolt = nullptr;
    VESSEL* b = bay->iface;
    for (DWORD i = 0; i < b->AttachmentCount(true); ++i) {
        ATTACHMENTHANDLE h = b->GetAttachmentHandle(true, i);
        if (std::strncmp(b->GetAttachmentId(h), "BOLT", 4) == 0) bolt = h;
    }
    ASSERT_NE(bolt, nullptr) << "no BOLT point";
    ASSERT_TRUE(c->AttachChild(b->GetHandle(), x, bolt));

    // Held there, the module's frame is the carrier's: it shows its meshes
    // where the spaceplane's bay is.
    EXPECT_TRUE(near3(bay->pos, carrier->pos, 1e-6));
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(bay->rot.data[i], carrier->rot.data[i], 1e-9);

    // What the spaceplane's scan asks of a module lying there: big enough to
    // reach the bay point, and its BOLT point on it.
    VECTOR3 pos, dir, rot;
    b->GetAttachmentParams(bolt, pos, dir, rot);
    const VECTOR3 bayGlobal = toGlobal(*carrier, BAY_POINT);
    EXPECT_GT(bay->size, length(bay->pos - bayGlobal));
    EXPECT_LT(length(toGlobal(*bay, pos) - bayGlobal), 0.25);

    // The module sets no body of its own: the class file's values stand.
    double massAlone = bay->emptyMass;
    sim.frames(3);
    EXPECT_EQ(bay->emptyMass, massAlone);
}

INSTANTIATE_TEST_SUITE_P(Builds, BayClassFile, ::testing::ValuesIn(BAY_BUILDS), buildName);

TEST(AntennaClass, IsAPlainVesselOfItsOwn) {
    BaySim sim;
    host::Vessel* ant = sim.create("A1", "Quorvel/SigIntAnt");
    ASSERT_NE(ant, nullptr);
    EXPECT_EQ(ant->module, nullptr);
    EXPECT_GT(ant->emptyMass, 0.0);
    EXPECT_GT(ant->size, 0.0);
}

} // namespace
