// Quorvel_SigInt's antenna: the deploy animation, the ANTENNA line, and what
// the animation acts on once the antenna is gone and a member's mesh takes
// its index.
#include "bay_fixture.h"

#include <filesystem>
#include <unistd.h>

using namespace baytest;

namespace {

// Indented and closed by a line break so that it can be appended to other scenario lines. The
// saved form, compared further down, has neither.
const char* CRATE_LINE = "  PAYLOAD Crate1 Quorvel/Crate Dummy 0.00 0.40 -1.20 150.00 0.00 0.00\n";

// Plain copy of one animation component, without the values that belong to a single transform
// type; the tests read those through a cast.
struct ComponentSpec {
    UINT mesh;
    std::vector<UINT> groups;
    MGROUP_TRANSFORM::TYPE type;
    // Part of the animation, from 0 to 1, during which this component moves; outside it the
    // component rests at one end.
    double state0, state1;
};

// Keeps the order of the components, which the tests rely on when they index the result.
std::vector<ComponentSpec> componentsOf(const host::Animation& a) {
    std::vector<ComponentSpec> out;
    for (const auto& c : a.components) {
        ComponentSpec s{c->trans->mesh, {}, c->trans->Type(), c->state0, c->state1};
        for (UINT i = 0; i < c->trans->ngrp; ++i)
            s.groups.push_back(c->trans->grp[i]);
        out.push_back(s);
    }
    return out;
}

TEST(BayAnimations, BuildsCreateTheirMovingPartAsTabled) {
    BaySim sim;
    host::Vessel* pax = sim.create("P1", "Bayunit");
    host::Vessel* sig = sim.create("S1", "Quorvel_SigInt");
    ASSERT_TRUE(pax && sig);
    ASSERT_EQ(pax->animations.size(), 1u);
    ASSERT_EQ(sig->animations.size(), 1u);

    // Door: main mesh group 0 slides 0.2 m up; the mesh as loaded is shut.
    EXPECT_EQ(pax->animations[0].defaultState, 0.0);
    auto door = componentsOf(pax->animations[0]);
    ASSERT_EQ(door.size(), 1u);
    EXPECT_EQ(door[0].mesh, 0u);
    EXPECT_EQ(door[0].groups, std::vector<UINT>{0});
    // ASSERT rather than EXPECT: the static_cast below is valid only for a translation, so the
    // test has to stop on another type.
    ASSERT_EQ(door[0].type, MGROUP_TRANSFORM::TRANSLATE);
    EXPECT_TRUE(
        near3(static_cast<MGROUP_TRANSLATE*>(pax->animations[0].components[0]->trans)->shift,
              _V(0, 0.2, 0), 0.0));
    // The door moves between 0.1 and 0.9 only. At state 0.5 it has done (0.5 - 0.1) / 0.8, half of
    // its way, and stands 0.1 m up.
    EXPECT_EQ(door[0].state0, 0.1);
    EXPECT_EQ(door[0].state1, 0.9);

    // Antenna: the mast rises, then the dish unfolds; as loaded it is deployed.
    const host::Animation& dep = sig->animations[0];
    EXPECT_EQ(dep.defaultState, 1.0);
    auto parts = componentsOf(dep);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].mesh, 1u);
    // The mast's lift also carries group 1, the dish, which therefore rises before its own
    // component scales it. The lift ends at 0.5 and the scaling starts at 0.51, so the two never
    // overlap.
    EXPECT_EQ(parts[0].groups, (std::vector<UINT>{0, 1}));
    ASSERT_EQ(parts[0].type, MGROUP_TRANSFORM::TRANSLATE);
    EXPECT_TRUE(
        near3(static_cast<MGROUP_TRANSLATE*>(dep.components[0]->trans)->shift, _V(0, 1.1, 0), 0.0));
    EXPECT_EQ(parts[0].state0, 0.05);
    EXPECT_EQ(parts[0].state1, 0.5);
    EXPECT_EQ(parts[1].mesh, 1u);
    EXPECT_EQ(parts[1].groups, std::vector<UINT>{1});
    ASSERT_EQ(parts[1].type, MGROUP_TRANSFORM::SCALE);
    auto* scale = static_cast<MGROUP_SCALE*>(dep.components[1]->trans);
    EXPECT_TRUE(near3(scale->ref, _V(0.333, 0.6, 0), 0.0));
    EXPECT_TRUE(near3(scale->scale, _V(10, 0.5, 10), 0.0));
    EXPECT_EQ(parts[1].state0, 0.51);
    EXPECT_EQ(parts[1].state1, 0.95);

    // Every vessel of a module shares the module's descriptions.
    host::Vessel* sig2 = sim.create("S2", "Quorvel_SigInt");
    ASSERT_NE(sig2, nullptr);
    // Compares addresses, not contents. Because the transform is shared, changing its mesh index
    // for one vessel would change it for all the others.
    EXPECT_EQ(sig2->animations[0].components[0]->trans, dep.components[0]->trans);
}

// Removing mesh 1 shifts the crate down to that index, which the antenna's components were built
// for. The test checks that they let go of the mesh while the animation state itself keeps
// running.
TEST(AntennaGone, AnimationLeavesTheMemberAtIndexOneAloneAndKeepsStepping) {
    BaySim sim;
    host::Vessel* bay =
        sim.load("S1", "Quorvel_SigInt", std::string("  DOORS 3 0.2000\n") + CRATE_LINE);
    ASSERT_NE(bay, nullptr);
    sim.frames(1);
    EXPECT_EQ(meshNames(*bay),
              (std::vector<std::string>{"Quorvel/SigInt", "Quorvel/SigIntAnt", "Quorvel/Crate"}));
    // One entry per component: mast and dish both act on mesh 1.
    EXPECT_EQ(animatedMeshes(*bay), (std::vector<UINT>{1, 1}));

    sim.world.keyDown(OAPI_KEY_K);
    sim.world.keyUp(OAPI_KEY_K);
    ASSERT_NE(sim.world.findVessel("S1-Antenna"), nullptr);
    EXPECT_EQ(meshNames(*bay), (std::vector<std::string>{"Quorvel/SigInt", "Quorvel/Crate"}));
    EXPECT_TRUE(animatedMeshes(*bay).empty()) << "the crate now at index 1 must not move";

    // The deploy state goes on being stepped and saved.
    const double before = bay->animations[0].state;
    // Ten frames must advance the state but not finish the movement, since the saved state is
    // still expected to be 3.
    sim.frames(10);
    EXPECT_GT(bay->animations[0].state, before);
    Doors d = sim.savedDoors("S1");
    EXPECT_EQ(d.state, 3);
    // The position comes back from saved text, hence the tolerance.
    EXPECT_NEAR(d.position, bay->animations[0].state, 1e-4);
    // The first expected line is taken from the result itself, as its position was checked above.
    // What this tests is that exactly the ANTENNA and PAYLOAD lines follow, in that order.
    EXPECT_EQ(sim.savedFrom("S1", "DOORS"),
              (std::vector<std::string>{sim.savedFrom("S1", "DOORS")[0], "ANTENNA 1",
                                        "PAYLOAD Crate1 Quorvel/Crate Dummy 0.00 0.40 -1.20 "
                                        "150.00 0.00 0.00"}));
}

// ANTENNA lines and what the loaded module shows and does.
struct AntennaCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* what;
    // Complete scenario line with its line break, or empty to leave the line out.
    const char* line;
    bool gone;
};

// Any number other than 0 means gone, and the key is matched without regard to letter case. A
// value that is no number, like a missing line, leaves the antenna attached.
const AntennaCase ANTENNA_CASES[] = {
    {"Attached", "  ANTENNA 0\n", false},
    {"Jettisoned", "  ANTENNA 1\n", true},
    {"AnyNonZero", "  antenna 2\n", true},
    {"Unreadable", "  ANTENNA x\n", false},
    {"Missing", "", false},
};

class LoadedAntenna : public ::testing::TestWithParam<AntennaCase> {};

TEST_P(LoadedAntenna, RestoresWhetherTheAntennaIsGone) {
    const AntennaCase& c = GetParam();
    BaySim sim;
    host::Vessel* bay =
        sim.load("S1", "Quorvel_SigInt", std::string("  DOORS 1 1.0000\n") + c.line + CRATE_LINE);
    ASSERT_NE(bay, nullptr);
    sim.frames(1);

    std::vector<std::string> meshes = {"Quorvel/SigInt"};
    if (!c.gone) meshes.push_back("Quorvel/SigIntAnt");
    meshes.push_back("Quorvel/Crate");
    EXPECT_EQ(meshNames(*bay), meshes);
    const std::vector<UINT> animated = c.gone ? std::vector<UINT>() : std::vector<UINT>({1, 1});
    EXPECT_EQ(animatedMeshes(*bay), animated);
    // The deploy state is restored even when there is no antenna left to show it.
    EXPECT_EQ(bay->animations[0].state, 1.0);

    // The key sheds an attached antenna but must not create a second one when it is already gone.
    // Both ways the state saved afterwards is "ANTENNA 1".
    sim.world.keyDown(OAPI_KEY_K);
    sim.world.keyUp(OAPI_KEY_K);
    EXPECT_EQ(sim.world.findVessel("S1-Antenna") != nullptr, !c.gone);
    EXPECT_EQ(sim.savedFrom("S1", "DOORS").at(1), "ANTENNA 1");
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadedAntenna, ::testing::ValuesIn(ANTENNA_CASES),
                         [](const auto& info) { return std::string(info.param.what); });

// A build without an antenna must load the line without harm, gain no mesh from it and not write
// it back.
TEST(BayunitBuild, HasNoAntennaLineAndIgnoresOne) {
    BaySim sim;
    host::Vessel* bay = sim.load("P1", "Bayunit", std::string("  DOORS 1 1.0000\n  ANTENNA 0\n"));
    ASSERT_NE(bay, nullptr);
    sim.frames(1);
    EXPECT_EQ(meshNames(*bay), std::vector<std::string>{"Quorvel/Paxbay"});
    // rfind with start 0 can match only at the beginning, so 0 means that the line starts with
    // ANTENNA.
    for (const std::string& l : sim.savedLines("P1"))
        EXPECT_NE(l.rfind("ANTENNA", 0), 0u) << l;
}

// Other vessels hold the antenna's name (or the name a long bay name is cut
// to): the antenna leaves under the first free numbered name.
TEST(AntennaJettison, UnderATakenNameTheAntennaLeavesNumbered) {
    struct Case {
        const char* what;
        std::string bay;
        std::vector<std::string> taken;
        std::string antenna;
    };
    // Names hold at most 255 characters and the suffix stays whole. The 250-character bay name is
    // cut to 247 to fit the 8 of "-Antenna", which drops the final B and meets the taken name;
    // "-Antenna-2" needs 10, leaving 245.
    const Case cases[] = {
        {"short name", "S1", {"S1-Antenna"}, "S1-Antenna-2"},
        {"two taken", "S1", {"S1-Antenna", "S1-Antenna-2"}, "S1-Antenna-3"},
        {"long name cut to a taken one",
         std::string(249, 'N') + "B",
         {std::string(247, 'N') + "-Antenna"},
         std::string(245, 'N') + "-Antenna-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BaySim sim;
        host::Vessel* bay = sim.create(c.bay, "Quorvel_SigInt");
        ASSERT_NE(bay, nullptr);
        std::vector<host::Vessel*> others;
        for (const std::string& name : c.taken) {
            others.push_back(sim.create(name, "Dummy"));
            ASSERT_NE(others.back(), nullptr);
        }
        // The bay needs the focus for the key press to reach it, whatever other vessels exist.
        sim.world.setFocus(bay);
        sim.frames(1);
        sim.world.keyDown(OAPI_KEY_K);
        sim.world.keyUp(OAPI_KEY_K);
        host::Vessel* antenna = sim.world.findVessel(c.antenna);
        ASSERT_NE(antenna, nullptr);
        EXPECT_EQ(antenna->className, "Quorvel/SigIntAnt");
        EXPECT_LE(antenna->name.size(), 255u);
        // The same pointers under the same names show that the earlier vessels were neither
        // replaced nor renamed.
        for (size_t i = 0; i < c.taken.size(); ++i)
            EXPECT_EQ(sim.world.findVessel(c.taken[i]), others[i]);
        EXPECT_EQ(meshNames(*bay), (std::vector<std::string>{"Quorvel/SigInt"}));
        EXPECT_EQ(sim.savedFrom(c.bay, "ANTENNA").at(0), "ANTENNA 1");
    }
}

TEST(AntennaJettison, AnAntennaTheHostRefusesStaysOnTheBay) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's directory.
    const fs::path root =
        fs::temp_directory_path() / ("bay_no_antenna_" + std::to_string(long(getpid())));
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(fs::path(SIM_ROOT) / "Config", root / "Config", fs::copy_options::recursive);
    // Without its class file the antenna vessel cannot be created. Config is copied so that this
    // removal leaves the real tree alone, while Modules is only read and can be a link.
    fs::remove(root / "Config/Vessels/Quorvel/SigIntAnt.cfg");
    fs::create_directory_symlink(fs::path(SIM_ROOT) / "Modules", root / "Modules");
    {
        host::WorldOptions o = BaySim::options(true);
        o.root = root.string();
        // Lives in an inner block so that the simulation is gone before its root directory is
        // deleted.
        BaySim sim(o);
        host::Vessel* bay = sim.create("S1", "Quorvel_SigInt");
        ASSERT_NE(bay, nullptr);
        sim.world.setFocus(bay);
        sim.frames(1);
        sim.world.keyDown(OAPI_KEY_K);
        sim.world.keyUp(OAPI_KEY_K);
        // Nothing may have changed: no new vessel, the mesh still shown and animated, and the
        // antenna saved as attached.
        EXPECT_EQ(sim.world.vesselCount(), 1u);
        EXPECT_EQ(meshNames(*bay),
                  (std::vector<std::string>{"Quorvel/SigInt", "Quorvel/SigIntAnt"}));
        EXPECT_EQ(animatedMeshes(*bay), (std::vector<UINT>{1, 1}));
        EXPECT_EQ(sim.savedFrom("S1", "ANTENNA").at(0), "ANTENNA 0");
    }
    // Deletes the Modules link itself, not the directory it points to.
    fs::remove_all(root);
}

} // namespace
