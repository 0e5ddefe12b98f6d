// The sound service, called through its exports as a client resolves them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/foundation_support.h"
#include "outside/sound/orbiter_sound_exports.h"

namespace {

// Resolves each export into a typed pointer before every test, so the bodies read like client
// code. The world is started with sound, which is what brings the service module into the process.
class SoundService : public ::testing::Test {
  protected:
    void SetUp() override {
        world = ftest::makeWorld(true, false);
        // GetModuleHandleA finds a loaded module without adding a reference, so there is no
        // FreeLibrary to match it.
        HMODULE m = GetModuleHandleA("OrbiterSound.dll");
        ASSERT_NE(m, nullptr) << "the host loads the sound service at start";
        getId = resolve<GetVesselSoundID3Fn>(m, "GetVesselSoundID3");
        load = resolve<LoadVesselWaveOBSound3Fn>(m, "LoadVesselWaveOBSound3");
        play = resolve<PlayVesselWaveOBSound3Fn>(m, "PlayVesselWaveOBSound3");
        playExclusive =
            resolve<PlayVesselExclusiveWaveOBSound3Fn>(m, "PlayVesselExclusiveWaveOBSound3");
        stop = resolve<StopVesselWave3Fn>(m, "StopVesselWave3");
        isPlaying = resolve<IsPlayingVesselWave3Fn>(m, "IsPlayingVesselWave3");
        isPlayingRadio = resolve<IsPlayingRadioVesselWaveFn>(m, "IsPlayingRadioVesselWave");
        option = resolve<SoundOption3Fn>(m, "SoundOption3");
        frequency = resolve<SetFrequencyFn>(m, "SetFrequency");
        replace = resolve<ReplaceStockOBSound3Fn>(m, "ReplaceStockOBSound3");
    }

    template <typename Fn> Fn resolve(HMODULE m, const char* name) {
        // An EXPECT is used because the fatal ASSERT macros return without a value and do not
        // compile in a function that returns one. The failure message names the missing export.
        Fn fn = reinterpret_cast<Fn>(GetProcAddress(m, name));
        EXPECT_NE(fn, nullptr) << name;
        return fn;
    }

    OBJHANDLE create(const std::string& name) {
        VESSELSTATUS vs = ftest::orbitStatus();
        host::Vessel* v = world->createVessel(name, "TestProbe", &vs);
        return v ? v->iface->GetHandle() : nullptr;
    }

    std::unique_ptr<host::World> world;
    GetVesselSoundID3Fn getId = nullptr;
    LoadVesselWaveOBSound3Fn load = nullptr;
    PlayVesselWaveOBSound3Fn play = nullptr;
    PlayVesselExclusiveWaveOBSound3Fn playExclusive = nullptr;
    StopVesselWave3Fn stop = nullptr;
    IsPlayingVesselWave3Fn isPlaying = nullptr;
    IsPlayingRadioVesselWaveFn isPlayingRadio = nullptr;
    SoundOption3Fn option = nullptr;
    SetFrequencyFn frequency = nullptr;
    ReplaceStockOBSound3Fn replace = nullptr;
};

TEST_F(SoundService, IdentitiesAreDistinctPerLiveVesselAndComeBackWhenItGoes) {
    std::set<int> ids;
    OBJHANDLE first = nullptr;
    for (int i = 0; i < 60; ++i) {
        OBJHANDLE h = create("V" + std::to_string(i));
        ASSERT_NE(h, nullptr);
        if (!first) first = h;
        // With 60 vessels alive and results limited to 0 to 59, the set reaches size 60 only if
        // each identity is given out exactly once.
        int id = getId(h);
        EXPECT_GE(id, 0);
        EXPECT_LE(id, 59);
        EXPECT_EQ(getId(h), id) << "the same vessel keeps its identity";
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 60u);
    EXPECT_EQ(getId(create("V60")), -1) << "sixty identities at most";
    EXPECT_EQ(getId(nullptr), -1);

    // Read before the deletion, while the handle is still valid.
    int firstId = getId(first);
    oapiDeleteVessel(first);
    world->flushDeletions();
    EXPECT_EQ(load(firstId, 1, "a.wav", 4), 0) << "the identity of a vessel that is gone";
    // The other 59 identities are still held and V60 does not ask again, so the only free one is
    // the one just given back, and V61 must get it.
    EXPECT_EQ(getId(create("V61")), firstId);
}

TEST_F(SoundService, AcceptedRequestsAreLoggedWithTheirFields) {
    OBJHANDLE h = create("Q1");
    int id = getId(h);
    ASSERT_GE(id, 0);
    EXPECT_EQ(load(id, 20, "Sound\\Quorvel\\gear.wav", 4), 1);
    EXPECT_EQ(play(id, 20, 0, 255, 0), 1);
    EXPECT_EQ(stop(id, 20), 1);
    EXPECT_EQ(replace(id, "Sound\\Walk\\air.wav", 14), 1);
    EXPECT_EQ(option(id, 14, 0), 1);

    struct Expect {
        const char *op, *wave, *file, *value;
    };
    // The rows follow the order of the calls above. The value is the fourth argument of load and
    // play and the third of option; for replace and option the wave column holds the sound number.
    // The log escapes backslashes, so one in the path appears as two in the file field.
    const Expect expected[] = {
        {"load", "20", "\"Sound\\\\Quorvel\\\\gear.wav\"", "4"},
        {"play", "20", "", "255"},
        {"stop", "20", "", ""},
        {"replace", "14", "\"Sound\\\\Walk\\\\air.wav\"", ""},
        {"option", "14", "", "0"},
    };
    auto events = world->events().ofType("sound");
    // Fatal on a mismatch, because the loop uses the event's index to read expected. It also shows
    // that getId leaves no event of its own.
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(events[i]);
        EXPECT_EQ(ftest::field(events[i], "vessel"), "\"Q1\"");
        EXPECT_EQ(ftest::field(events[i], "op"), ftest::quoted(expected[i].op));
        EXPECT_EQ(ftest::field(events[i], "wave"), expected[i].wave);
        EXPECT_EQ(ftest::field(events[i], "file"), expected[i].file);
        EXPECT_EQ(ftest::field(events[i], "value"), expected[i].value);
    }
}

TEST_F(SoundService, RefusedRequestsReturnZeroAndLogNothing) {
    int id = getId(create("Q1"));
    ASSERT_GE(id, 0);
    // Only one vessel exists, so any other identity is free. The modulo keeps it in 0 to 59: 59
    // becomes 0 rather than 60.
    int unused = (id + 1) % 60; // an identity no vessel holds
    EXPECT_EQ(load(id, 0, "a.wav", 4), 0);
    EXPECT_EQ(load(id, 61, "a.wav", 4), 0);
    // Wave 1 and the identity are acceptable, so the null file alone causes the refusal.
    EXPECT_EQ(load(id, 1, nullptr, 4), 0);
    // -1 is what getId returns when it has no identity to give, so a client that passes it on
    // unchecked gets a plain 0.
    EXPECT_EQ(load(-1, 1, "a.wav", 4), 0);
    EXPECT_EQ(load(60, 1, "a.wav", 4), 0);
    EXPECT_EQ(load(unused, 1, "a.wav", 4), 0);
    EXPECT_EQ(play(id, 5, 0, 255, 0), 0) << "wave 5 was never loaded";
    EXPECT_EQ(stop(id, 5), 0);
    EXPECT_EQ(option(id, 0, 1), 0);
    EXPECT_EQ(option(id, 18, 1), 0);
    EXPECT_EQ(replace(id, nullptr, 14), 0);
    EXPECT_EQ(replace(unused, "a.wav", 14), 0);
    // Checked once at the end, so it covers all the refusals above.
    EXPECT_TRUE(world->events().ofType("sound").empty());
}

TEST_F(SoundService, LoopedWavesPlayUntilStoppedOrPlayedOverExclusively) {
    int id = getId(create("Q1"));
    ASSERT_GE(id, 0);
    load(id, 1, "loop.wav", 4);
    load(id, 2, "once.wav", 4);
    // The third argument selects looping: wave 1 repeats, wave 2 is played once.
    play(id, 1, 1, 200, 0);
    play(id, 2, 0, 200, 0);
    EXPECT_EQ(isPlaying(id, 1), 1);
    // A wave played once does not count as playing, even directly after the call.
    EXPECT_EQ(isPlaying(id, 2), 0);
    EXPECT_EQ(frequency(id, 1, 22050), 1);
    stop(id, 1);
    EXPECT_EQ(isPlaying(id, 1), 0);

    play(id, 1, 1, 200, 0);
    // The exclusive call ends wave 1 without a stop. Wave 2 reads as playing this time because it
    // is now looped.
    playExclusive(id, 2, 1, 200, 0);
    EXPECT_EQ(isPlaying(id, 1), 0);
    EXPECT_EQ(isPlaying(id, 2), 1);
    EXPECT_EQ(isPlayingRadio(id, 1), 0);
}

// Uses no fixture, since SetUp would start a world with sound. When the tests above ran in the
// same process, this also needs their worlds to have unloaded the service.
TEST(SoundServiceAbsent, WorldWithoutSoundHasNoServiceToFind) {
    auto world = ftest::makeWorld(false, false);
    EXPECT_EQ(GetModuleHandleA("OrbiterSound.dll"), nullptr);
}

} // namespace
