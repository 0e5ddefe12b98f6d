// The spaceplane class as the host creates it: class-name markers, the state
// after construction, attachment points, docking port, animations, reentry
// glow, sounds and the entry points.
#include "sp_fixture.h"

#include <dlfcn.h>

#include <filesystem>
#include <fstream>

#include "host/report/event_log.h"

namespace fs = std::filesystem;
using namespace sptest;

namespace {

// ---------------------------------------------------------------- markers

struct MarkerCase {
    const char* className;
    // 0 is the stack with an upper stage, 1 the deorbit stack and 2 the spaceplane alone, which is
    // also the result when no marker is found.
    int32_t configuration;
    // 1 is the transtage, 2 the centaur and 3 the chariot. It stays at 1 when the name selects no
    // stage, even where none is fitted.
    int32_t upperStage;
    bool shieldGone;
};

// The length limit is tested from both sides: 14 letters before the 15 of QUORVELWCENTAUR end at
// character 29 and the marker counts, while one more letter ends it at 30 and the vessel falls
// back to 2, 1, false. The shield marker has the same length and the same limit.
const MarkerCase MARKER_CASES[] = {
    {"QuorvelWTranstage", 0, 1, false},
    {"QuorvelWCentaur", 0, 2, false},
    {"QuorvelWChariot", 0, 3, false},
    {"QuorvelWDeorbit", 1, 1, false},
    {"Quorvel", 2, 1, false},
    {"QuorvelNoShield", 2, 1, true},
    // the search runs on an upper-cased copy
    {"qUoRvElWcEnTaUr", 0, 2, false},
    {"quorvelnoshield", 2, 1, true},
    {"MyQuorvelWChariotX", 0, 3, false},
    // the shield marker counts only without a configuration marker
    {"QuorvelWDeorbitQuorvelNoShield", 1, 1, false},
    // a marker must end within the first 29 characters
    {"abcdefghijklmnQUORVELWCENTAUR", 0, 2, false},
    {"abcdefghijklmnoQUORVELWCENTAUR", 2, 1, false},
    {"abcdefghijklmnQUORVELNOSHIELD", 2, 1, true},
    {"abcdefghijklmnoQUORVELNOSHIELD", 2, 1, false},
    {"Shuttle", 2, 1, false},
};

// A simulator root of its own: the build's modules and one class file per
// test class name.
class MarkerRoot : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        root_ = fs::path(::testing::TempDir()) / "quorvel-marker-root";
        // Clears what an interrupted run may have left; creating the link below would fail if it
        // already existed.
        fs::remove_all(root_);
        fs::create_directories(root_ / "Config" / "Vessels");
        // A link makes the tests use the built module itself. Removing the tree later deletes the
        // link and not the modules behind it.
        fs::create_directory_symlink(fs::path(SIM_ROOT) / "Modules", root_ / "Modules");
        for (const MarkerCase& c : MARKER_CASES) {
            // The file is named after the class, so each marker name needs its own. The temporary
            // stream closes at the end of the statement, which puts the text on disk before a
            // world reads it.
            std::ofstream(root_ / "Config" / "Vessels" / (std::string(c.className) + ".cfg"))
                << "ClassName = " << c.className << "\nModule = Quorvel\n";
        }
    }
    static void TearDownTestSuite() { fs::remove_all(root_); }
    // Static because the suite's set-up and tear-down run without a fixture object.
    static fs::path root_;
};

fs::path MarkerRoot::root_;

TEST_F(MarkerRoot, ClassNameSelectsConfigurationStageAndShield) {
    host::WorldOptions o = simOptions();
    // Only the root differs from the options the other tests use.
    o.root = root_.string();
    host::World world(o);
    int n = 0;
    for (const MarkerCase& c : MARKER_CASES) {
        SCOPED_TRACE(c.className);
        // Uses n before the next line raises it, so M0 is placed with 0, M1 with 1000 and so on,
        // keeping the vessels of the one shared world apart.
        VESSELSTATUS vs = orbitStatus(1000.0 * n);
        host::Vessel* v = world.createVessel("M" + std::to_string(n++), c.className, &vs, 1);
        ASSERT_NE(v, nullptr);
        Quorvel* q = quorvelOf(v);
        EXPECT_EQ(q->configuration, c.configuration);
        EXPECT_EQ(q->upperStage, c.upperStage);
        EXPECT_EQ(q->shieldGone, c.shieldGone);
        // and the class set-up applied it
        EXPECT_EQ(v->meshes.size(), size_t(10 - c.configuration));
        // Slot 6 is always filled, by the shield or by its placeholder.
        EXPECT_EQ(meshName(v->meshes[6]), c.shieldGone ? "Quorvel/dummy4" : "Quorvel/EntryShield");
    }
}

// ---------------------------------------------------------------- entry points

TEST(QuorvelEntry, ExitIgnoresNull) {
    // RTLD_NOW resolves every function at once, so a missing symbol fails here rather than in a
    // later call.
    void* lib = dlopen(SIM_ROOT "/Modules/Quorvel.so", RTLD_NOW);
    ASSERT_NE(lib, nullptr) << dlerror();
    // dlsym() knows nothing of types, so this signature has to match the module's function
    // exactly.
    auto ovcExit = reinterpret_cast<void (*)(VESSEL*)>(dlsym(lib, "ovcExit"));
    ASSERT_NE(ovcExit, nullptr);
    // Passing means returning at all; there is no result to check.
    ovcExit(nullptr);
    EXPECT_NE(dlsym(lib, "ovcInit"), nullptr);
    dlclose(lib);
}

// ---------------------------------------------------------------- construction

TEST(QuorvelConstruction, StartsAtRestWithFirstStepPending) {
    Sim sim;
    host::Vessel* v = sim.create("Q1", "QuorvelWTranstage");
    ASSERT_NE(v, nullptr);
    Quorvel* q = quorvelOf(v);
    EXPECT_EQ(q->gearState, 0);
    EXPECT_EQ(q->doorsState, 0);
    EXPECT_EQ(q->brakesState, 0);
    EXPECT_EQ(q->hatchState, 0);
    EXPECT_EQ(q->gearPos, 0.0);
    EXPECT_EQ(q->doorsPos, 0.0);
    EXPECT_EQ(q->brakesPos, 0.0);
    EXPECT_EQ(q->hatchPos, 0.0);
    // One combined check, so a failure says that some flag is set but not which one.
    EXPECT_FALSE(q->brakesOn || q->deorbitFired || q->thrustTerminated || q->ejected ||
                 q->evaActive || q->lowSpeedStart || q->startSpeedChecked || q->autopilotOn);
    EXPECT_EQ(q->capturedPayload, nullptr);
    EXPECT_EQ(q->capturedPayloadIface, nullptr);
    EXPECT_EQ(q->capturedPayloadMass, 0.0);
    EXPECT_EQ(q->vcMfdSpec.nmesh, 0u);
    EXPECT_EQ(q->vcMfdSpec.ngroup, 202u);
    // A valid id needs the sound service, which this Sim has; without it the id is -1.
    EXPECT_GE(q->soundId, 0);
    EXPECT_TRUE(q->firstStep);

    // The flag is cleared by the frame step and not by construction, so it is checked on both
    // sides of one frame.
    sim.frames(1);
    EXPECT_FALSE(q->firstStep);
}

TEST(QuorvelConstruction, AttachmentPointsAndDockingPort) {
    Sim sim;
    host::Vessel* v = sim.create("Q1", "Quorvel");
    ASSERT_NE(v, nullptr);
    // The vessel carries others at its child point and is itself carried at its parent point, so
    // the two lists are checked separately.
    ASSERT_EQ(v->childPoints.size(), 1u);
    const host::Attachment& bay = *v->childPoints[0];
    EXPECT_EQ(bay.id, "X");
    EXPECT_TRUE(sameVec(bay.pos, _V(0, 0, 4.8)));
    EXPECT_TRUE(sameVec(bay.dir, _V(0, 0, 1)));
    EXPECT_TRUE(sameVec(bay.rot, _V(0, -1, 0)));
    EXPECT_FALSE(bay.loose);
    // The handle the spaceplane keeps is the address of the host's attachment object, which ties
    // the member to this very point.
    EXPECT_EQ(reinterpret_cast<void*>(quorvelOf(v)->payloadAttach), (void*)&bay);

    ASSERT_EQ(v->parentPoints.size(), 1u);
    const host::Attachment& carrier = *v->parentPoints[0];
    EXPECT_EQ(carrier.id, "R1");
    EXPECT_TRUE(sameVec(carrier.pos, _V(0, 1.2, 4.8)));
    EXPECT_TRUE(sameVec(carrier.dir, _V(0, -1, 0)));
    EXPECT_TRUE(sameVec(carrier.rot, _V(1, 0, 0)));
    EXPECT_FALSE(carrier.loose);

    ASSERT_EQ(v->docks.size(), 1u);
    EXPECT_TRUE(sameVec(v->docks[0]->pos, _V(0, 0.9, 4.8)));
    EXPECT_TRUE(sameVec(v->docks[0]->dir, _V(0, 1, 0)));
    EXPECT_TRUE(sameVec(v->docks[0]->rot, _V(0, 0, 1)));
}

TEST(QuorvelConstruction, ReentryGlow) {
    Sim sim;
    host::Vessel* v = sim.create("Q1", "Quorvel");
    ASSERT_NE(v, nullptr);
    const host::Stream* glow = nullptr;
    // The list can hold other streams as well, so the glow is found by its flag rather than by
    // position.
    for (const auto& s : v->streams) {
        if (s->reentry) glow = s.get();
    }
    ASSERT_NE(glow, nullptr);
    // The parameters may only be read when the stream was given some.
    ASSERT_TRUE(glow->hasParams);
    EXPECT_EQ(glow->params.srcsize, 20.0);
    EXPECT_EQ(glow->params.srcrate, 20.0);
    EXPECT_EQ(glow->params.srcspread, 0.03);
    EXPECT_EQ(glow->params.lifetime, 0.5);
    EXPECT_EQ(glow->params.growthrate, 100.0);
    EXPECT_EQ(glow->params.atmslowdown, 3.0);
    EXPECT_EQ(glow->params.ltype, PARTICLESTREAMSPEC::DIFFUSE);
    EXPECT_EQ(glow->params.atmsmap, PARTICLESTREAMSPEC::ATM_PLIN);
    EXPECT_EQ(glow->params.amin, 6e7);
    EXPECT_EQ(glow->params.amax, 1.2e8);
    // The particle stream names no texture; the one checked next belongs to the vessel's own
    // reentry rendering.
    EXPECT_EQ(glow->params.tex, nullptr);
    ASSERT_NE(v->reentryTexture, nullptr);
    EXPECT_EQ(v->reentryTexture->name, "reentry");
    EXPECT_EQ(v->reentryPLimit, 6e6);
    EXPECT_EQ(v->reentryLScale, 1.0);
    EXPECT_EQ(v->reentryWScale, 1.0);
}

// ---------------------------------------------------------------- sounds

const char* const WAVE_LOADS[][2] = {
    {"20", R"("file":"Sound\\Quorvel\\gear.wav")"},
    {"24", R"("file":"Sound\\Quorvel\\stg2sep.wav")"},
    {"25", R"("file":"Sound\\Quorvel\\fasep.wav")"},
};

TEST(QuorvelSound, EverySpaceplaneLoadsItsThreeWaves) {
    Sim sim;
    ASSERT_NE(sim.create("Q1", "QuorvelWCentaur"), nullptr);
    ASSERT_NE(sim.create("Q2", "Quorvel", 1000.0), nullptr);
    for (const char* name : {"Q1", "Q2"}) {
        for (const auto& w : WAVE_LOADS) {
            SCOPED_TRACE(std::string(name) + " wave " + w[0]);
            // Each event must match all the fragments at once. The comma after the wave number
            // keeps 20 from matching a longer number such as 200, and the doubled backslashes in
            // the file name are how JSON writes a single one.
            EXPECT_EQ(eventsWith(sim.world, "sound",
                                 {std::string("\"vessel\":\"") + name + "\"", "\"op\":\"load\"",
                                  std::string("\"wave\":") + w[0] + ",", w[1], "\"value\":4"})
                          .size(),
                      1u);
        }
    }
    // Two vessels with three waves each; the total rules out any sound event beyond the loads
    // matched above.
    EXPECT_EQ(sim.world.events().ofType("sound").size(), 6u);
}

TEST(QuorvelSound, WithoutTheServiceNothingIsLoaded) {
    // The argument leaves out the sound service.
    Sim sim(false);
    host::Vessel* v = sim.create("Q1", "QuorvelWTranstage");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(quorvelOf(v)->soundId, -1);
    // Some frames are run so that the check covers flight as well as construction.
    sim.frames(3);
    EXPECT_TRUE(sim.world.events().ofType("sound").empty());
}

} // namespace
