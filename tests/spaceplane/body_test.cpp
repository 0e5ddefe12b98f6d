// The spaceplane's body per configuration: its own meshes with names,
// indices, offsets, visibility and placeholders; the payload meshes after
// them; the physical parameters; the gear's touchdown points.
#include "sp_fixture.h"

using namespace sptest;

namespace {

// Builds the spaceplane in its configurations and compares what the host vessel then holds with
// tables. Mesh cases go through loadShip(), so scenario lines can change what the class name
// chose; the physical parameters are checked on freshly created vessels before any frame runs. A
// mesh's place in the list is its index, and placeholders fill the slots of absent parts, so the
// eight own meshes keep their numbers. The touchdown test alone runs a frame, because the flight
// step moves those points.
const VECTOR3 ZERO = {{0, 0, 0}};
const VECTOR3 PACK = {{0, -0.57, 6.6}};
const VECTOR3 SEAT = {{0, -0.45, 6.8}};

struct ExpMesh {
    const char* name;
    VECTOR3 offset;
};

const ExpMesh PIT = {"Quorvel/Quorvel_Pit", ZERO};
const ExpMesh BAY1 = {"Quorvel/QuorvelBay1", ZERO};
const ExpMesh BAY2 = {"Quorvel/QuorvelBay2", ZERO};
const ExpMesh MOOSE = {"Quorvel/MOOSE", PACK};
const ExpMesh HATCH = {"Quorvel/TopHatch", ZERO};
const ExpMesh PILOT = {"tarsel-eva1", SEAT};
const ExpMesh SHIELD = {"Quorvel/EntryShield", ZERO};
const ExpMesh HULL = {"Quorvel/Quorvel", ZERO};
const ExpMesh TRANSITION = {"Quorvel/TitanTransition", ZERO};
const ExpMesh TRANSTAGE = {"Quorvel/QuorvelTranstage", ZERO};
const ExpMesh CENTAUR = {"Quorvel/QuorvelCentaur", ZERO};
const ExpMesh CHARIOT = {"Quorvel/QuorvelChariot", ZERO};
// The offset is passed in because a placeholder does not have a fixed one. In these cases the
// shield's placeholder sits at SEAT while the pilot is aboard and at ZERO once the pilot's slot is
// itself a placeholder at ZERO.
ExpMesh dummy(int n, const VECTOR3& at) {
    // The empty first entry lets n match the number in the name; n must stay within 1 to 4.
    static const char* names[] = {"", "Quorvel/dummy1", "Quorvel/dummy2", "Quorvel/dummy3",
                                  "Quorvel/dummy4"};
    return {names[n], at};
}

struct MeshCase {
    const char* label;
    const char* className;
    // Empty when the class name alone decides the result.
    std::vector<std::string> lines; // scenario lines read before the check
    std::vector<ExpMesh> meshes;
};

// clang-format off
std::vector<MeshCase> meshCases() {
    // Configuration 0 adds the transition and an upper stage, 1 the transition only, and 2 or an
    // unknown number neither. A scenario line overrides only what it names: CONFIGURATION 0 on the
    // solo class gives the transtage, since that class already has upper stage 1. Ejection
    // replaces slots 3, 4 and 5, EVA only slot 5, and setting both gives the same result as
    // ejection. Payload meshes come last and take their offset from the three numbers after the
    // class name.
    return {
        {"transtage stack", "QuorvelWTranstage", {},
         {PIT, BAY1, BAY2, MOOSE, HATCH, PILOT, SHIELD, HULL, TRANSITION, TRANSTAGE}},
        {"centaur stack", "QuorvelWCentaur", {},
         {PIT, BAY1, BAY2, MOOSE, HATCH, PILOT, SHIELD, HULL, TRANSITION, CENTAUR}},
        {"chariot stack", "QuorvelWChariot", {},
         {PIT, BAY1, BAY2, MOOSE, HATCH, PILOT, SHIELD, HULL, TRANSITION, CHARIOT}},
        {"deorbit stack", "QuorvelWDeorbit", {},
         {PIT, BAY1, BAY2, MOOSE, HATCH, PILOT, SHIELD, HULL, TRANSITION}},
        {"alone", "Quorvel", {}, {PIT, BAY1, BAY2, MOOSE, HATCH, PILOT, SHIELD, HULL}},
        {"alone without shield", "QuorvelNoShield", {},
         {PIT, BAY1, BAY2, MOOSE, HATCH, PILOT, dummy(4, SEAT), HULL}},
        {"ejected", "Quorvel", {"EJECTED 1"},
         {PIT, BAY1, BAY2, dummy(1, ZERO), dummy(2, ZERO), dummy(3, ZERO), SHIELD, HULL}},
        {"pilot on EVA", "Quorvel", {"EVA 1"},
         {PIT, BAY1, BAY2, MOOSE, HATCH, dummy(3, ZERO), SHIELD, HULL}},
        {"ejected, EVA flag, no shield", "QuorvelNoShield", {"EJECTED 1", "EVA 1"},
         {PIT, BAY1, BAY2, dummy(1, ZERO), dummy(2, ZERO), dummy(3, ZERO), dummy(4, ZERO), HULL}},
        {"shield gone on the stack", "QuorvelWChariot", {"SHIELDGONE 1"},
         {PIT, BAY1, BAY2, MOOSE, HATCH, PILOT, dummy(4, SEAT), HULL, TRANSITION, CHARIOT}},
        {"scenario stack on a solo class", "Quorvel", {"CONFIGURATION 0"},
         {PIT, BAY1, BAY2, MOOSE, HATCH, PILOT, SHIELD, HULL, TRANSITION, TRANSTAGE}},
        {"scenario deorbit stack on a centaur class", "QuorvelWCentaur", {"CONFIGURATION 1"},
         {PIT, BAY1, BAY2, MOOSE, HATCH, PILOT, SHIELD, HULL, TRANSITION}},
        {"unknown configuration flies alone", "QuorvelWCentaur", {"CONFIGURATION 7"},
         {PIT, BAY1, BAY2, MOOSE, HATCH, PILOT, SHIELD, HULL}},
        {"payload member after the own meshes", "QuorvelWDeorbit",
         {"PAYLOAD Probe1 ProbeMesh ProbeClass 0.00 1.20 -6.00 350.00 90.00 0.00"},
         {PIT, BAY1, BAY2, MOOSE, HATCH, PILOT, SHIELD, HULL, TRANSITION,
          {"ProbeMesh", {{0, 1.2, -6}}}}},
    };
}
// clang-format on

// Visibility of the own meshes: cockpit interior and shield also in the
// virtual cockpit, rocket pack also from the cockpit, the rest outside only.
WORD expectedVisibility(size_t index) {
    // The values are sums of host flags: 1 for the outside view, 2 for the cockpit, 4 for the
    // virtual cockpit. Slot 0 is therefore 1 + 4 = 5 and slot 3 is 1 + 2 = 3. The slot decides,
    // not the mesh in it, so a placeholder is expected to have the visibility of the part it
    // replaces.
    switch (index) {
    case 0:
        return 5;
    case 3:
        return 3;
    case 6:
        return 5;
    // Also covers the transition, upper stage and payload meshes behind the own ones.
    default:
        return 1;
    }
}

TEST(QuorvelMeshes, NamesIndicesOffsetsAndVisibilityPerCase) {
    for (const MeshCase& c : meshCases()) {
        SCOPED_TRACE(c.label);
        Sim sim;
        host::Vessel* v = sim.loadShip(c.className, c.lines);
        ASSERT_NE(v, nullptr);
        // Must hold before the loop indexes the vessel's list; on failure the actual names are
        // printed, which shows the slot that went wrong.
        ASSERT_EQ(v->meshes.size(), c.meshes.size()) << ::testing::PrintToString(meshNames(*v));
        for (size_t i = 0; i < c.meshes.size(); ++i) {
            SCOPED_TRACE("mesh " + std::to_string(i));
            EXPECT_EQ(meshName(v->meshes[i]), c.meshes[i].name);
            EXPECT_TRUE(sameVec(v->meshes[i].offset, c.meshes[i].offset));
            EXPECT_EQ(v->meshes[i].visibility, expectedVisibility(i));
        }
    }
}

TEST(QuorvelMeshes, OwnMeshesAreSharedTemplates) {
    Sim sim;
    host::Vessel* a = sim.create("Q1", "Quorvel");
    host::Vessel* b = sim.create("Q2", "QuorvelWChariot", 1000.0);
    ASSERT_TRUE(a && b);
    // Only the first eight slots are common to both classes, as the chariot stack goes on with
    // transition and stage. Both vessels carry their shield, so slot 6 matches too.
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(a->meshes[i].mesh, b->meshes[i].mesh) << i;
}

// ---------------------------------------------------------------- body

struct BodyCase {
    const char* className;
    double size;
    double emptyMass;
    VECTOR3 pmi;
    VECTOR3 crossSections;
};

// The masses build on each other: 5055 alone, 900 more with the transition, then 2150, 1900 or
// 2000 for transtage, centaur or chariot. Leaving off the shield changes none of these numbers.
const BodyCase BODY_CASES[] = {
    {"QuorvelWTranstage", 20, 8105, {{18, 19.5, 3.25}}, {{42.4, 76.4, 12.5}}},
    {"QuorvelWCentaur", 20, 7855, {{18, 19.5, 3.25}}, {{42.4, 76.4, 12.5}}},
    {"QuorvelWChariot", 20, 7955, {{18, 19.5, 3.25}}, {{42.4, 76.4, 12.5}}},
    {"QuorvelWDeorbit", 14, 5955, {{16, 17.5, 3.0}}, {{32.4, 56.4, 12.5}}},
    {"Quorvel", 12.5, 5055, {{16.7, 18.9, 3.6}}, {{24.2, 55.4, 9.8}}},
    {"QuorvelNoShield", 12.5, 5055, {{16.7, 18.9, 3.6}}, {{24.2, 55.4, 9.8}}},
};

TEST(QuorvelBody, PhysicalParametersPerConfiguration) {
    for (const BodyCase& c : BODY_CASES) {
        SCOPED_TRACE(c.className);
        Sim sim;
        host::Vessel* v = sim.create("Q1", c.className);
        ASSERT_NE(v, nullptr);
        // Compared exactly, since the values are expected to arrive unchanged.
        EXPECT_EQ(v->size, c.size);
        EXPECT_EQ(v->emptyMass, c.emptyMass);
        EXPECT_TRUE(sameVec(v->pmi, c.pmi));
        EXPECT_TRUE(sameVec(v->crossSections, c.crossSections));
        EXPECT_EQ(v->cwZPos, 0.1);
        EXPECT_EQ(v->cwZNeg, 0.3);
        EXPECT_EQ(v->cwX, 1.4);
        EXPECT_EQ(v->cwY, 1.4);
        EXPECT_TRUE(sameVec(v->rotDrag, _V(0.7, 0.7, 1.2)));
        EXPECT_EQ(v->pitchMomentScale, 1e-6);
        EXPECT_EQ(v->bankMomentScale, 1e-6);
        EXPECT_EQ(v->trimScale, 0.05);
        EXPECT_TRUE(sameVec(v->cameraOffset, _V(0, -0.04, 6.62)));
        EXPECT_TRUE(v->transponder);
        // before the first frame the vessel stands on its tail
        EXPECT_TRUE(sameVec(v->touchdown[0], _V(0, -1, -3)));
        // No frame may run before these checks, because the first one moves the points to the
        // gear.
        EXPECT_TRUE(sameVec(v->touchdown[1], _V(-0.7, 0.7, -3)));
        EXPECT_TRUE(sameVec(v->touchdown[2], _V(0.7, 0.7, -3)));
    }
}

TEST(QuorvelBody, PayloadMassAddsToTheEmptyMass) {
    Sim sim;
    host::Vessel* v = sim.loadShip(
        "QuorvelWTranstage",
        {"STAGE Carrier CarrierMesh CarrierClass 0.00 0.00 -6.00 1500.00 0.00 1.00",
         "PAYLOAD Probe1 ProbeMesh ProbeClass 0.00 1.20 -6.00 350.00 90.00 0.00", "ENDSTAGE"});
    ASSERT_NE(v, nullptr);
    // The seventh value of each line is the mass, so the total is 8105 + 1500 + 350 = 9955.
    EXPECT_EQ(v->emptyMass, 8105 + 1500 + 350);
    // Ten meshes of the transtage stack plus one each for the carrier and the probe.
    EXPECT_EQ(v->meshes.size(), 12u);
}

// The flight step puts the touchdown points on the gear every frame.
struct TouchdownCase {
    double gearPos;
    // Both heights drop by 0.6 over the full gear travel, with the main gear 0.2 below the nose:
    // at 0.5 the nose is at -1.2 - 0.3 = -1.5 and the mains at -1.7.
    double noseY, mainY;
};

const TouchdownCase TOUCHDOWN_CASES[] = {
    {0.0, -1.2, -1.4},
    {0.5, -1.5, -1.7},
    {1.0, -1.8, -2.0},
};

TEST(QuorvelBody, GearTouchdownPointsFollowTheGear) {
    for (const TouchdownCase& c : TOUCHDOWN_CASES) {
        SCOPED_TRACE(c.gearPos);
        Sim sim;
        host::Vessel* v = sim.create("Q1", "Quorvel");
        ASSERT_NE(v, nullptr);
        quorvelOf(v)->gearPos = c.gearPos; // at rest: the frame does not move it
        sim.frames(1);
        // The height is calculated from the gear position, so a tiny rounding difference is
        // allowed.
        EXPECT_TRUE(sameVec(v->touchdown[0], _V(0, c.noseY, 14), 1e-12));
        EXPECT_TRUE(sameVec(v->touchdown[1], _V(-9.15, c.mainY, -3), 1e-12));
        EXPECT_TRUE(sameVec(v->touchdown[2], _V(9.15, c.mainY, -3), 1e-12));
        EXPECT_EQ(v->frictionLng, 0.1);
        EXPECT_EQ(v->frictionLat, 0.4);
    }
}

} // namespace
