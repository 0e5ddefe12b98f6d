// The sound binding the vessel modules call, with and without the service.
#include <gtest/gtest.h>

#include <string>

#include "carrier_module.h"
#include "foundation_support.h"
#include "orbiter_sound.h"

namespace {

// Sound requests go through the free functions a vessel module calls, and each outcome is read
// twice: from the return value and from the "sound" events the world logs. Probe vessels supply
// handles to connect with, and the identity that comes back goes into every later request. The
// carrier test takes the other route, through a module's own constructor and key handling. The
// first argument of makeWorld decides whether the service is there.
OBJHANDLE createProbe(host::World& world, const char* name) {
    VESSELSTATUS vs = ftest::orbitStatus();
    host::Vessel* v = world.createVessel(name, "TestProbe", &vs);
    return v ? v->iface->GetHandle() : nullptr;
}

// One request of each kind with the given identity and numbers.
struct Request {
    const char* what;
    int id, number;
    bool accepted;
};

// An unknown word returns -99, which is not 0, so a misspelt kind fails every row that expects a
// refusal; in a row that expects acceptance the missing event gives it away.
int issue(const char* what, int id, int number) {
    const std::string w = what;
    if (w == "load") return RequestLoadVesselWave3(id, number, "Sound\\Test\\a.wav", 4);
    if (w == "play") return PlayVesselWave3(id, number, NOLOOP, 255, 0);
    if (w == "stop") return StopVesselWave3(id, number);
    // For replace the number picks the file name: 1 a file, 2 an empty name, 0 none.
    if (w == "replace") {
        const char* file = number == 1 ? "Sound\\Test\\b.wav" : number == 2 ? "" : nullptr;
        return ReplaceStockSound3(id, file, 14);
    }
    if (w == "option") return SoundOptionOnOff3(id, number, true);
    return -99;
}

TEST(SoundBinding, ChecksRangesBeforeCallingTheService) {
    auto world = ftest::makeWorld(true, false);
    OBJHANDLE h = createProbe(*world, "Q1");
    int id = ConnectToOrbiterSoundDLL3(h);
    ASSERT_GE(id, 0);
    // Identities run from 0 to 59, which is why the table tries -1 and 60 as the nearest values
    // outside. Wave numbers run from 1 to 60 and options from 1 to 17, each tried at both ends or
    // just beyond.
    ASSERT_LE(id, 59);
    EXPECT_NE(ConnectToOrbiterSoundDLL3(createProbe(*world, "Q2")), id);

    const Request requests[] = {
        {"load", id, 1, true},     {"load", id, 60, true},    {"load", id, 0, false},
        {"load", id, 61, false},   {"load", -1, 1, false},    {"load", 60, 1, false},
        {"play", id, 60, true},    {"play", id, 61, false},   {"play", -1, 1, false},
        {"stop", id, 1, true},     {"stop", id, 0, false},    {"stop", 60, 1, false},
        {"replace", id, 1, true},  {"replace", id, 0, false}, {"replace", id, 2, false},
        {"replace", -1, 1, false}, {"option", id, 1, true},   {"option", id, 17, true},
        {"option", id, 0, false},  {"option", id, 18, false}, {"option", 60, 14, false},
    };
    size_t accepted = 0;
    for (const Request& r : requests) {
        SCOPED_TRACE(std::string(r.what) + " id " + std::to_string(r.id) + " number " +
                     std::to_string(r.number));
        // The log only grows, so each request is judged by the difference. A refused one must
        // leave no event at all, not merely return 0.
        size_t before = world->events().ofType("sound").size();
        int result = issue(r.what, r.id, r.number);
        size_t logged = world->events().ofType("sound").size() - before;
        if (r.accepted) {
            ++accepted;
            EXPECT_NE(result, 0);
            EXPECT_EQ(logged, 1u);
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(logged, 0u);
        }
    }
    // Seven rows are accepted, and seven must be the whole log: the two connects before the loop
    // leave no "sound" event of their own.
    EXPECT_EQ(world->events().ofType("sound").size(), accepted);
}

TEST(SoundBinding, WithoutTheServiceEverythingIsRefused) {
    auto world = ftest::makeWorld(false, false);
    OBJHANDLE h = createProbe(*world, "Q1");
    EXPECT_EQ(ConnectToOrbiterSoundDLL3(h), -1);
    for (const char* what : {"load", "play", "stop", "replace", "option"})
        for (int id : {-1, 0}) {
            SCOPED_TRACE(std::string(what) + " id " + std::to_string(id));
            EXPECT_EQ(issue(what, id, 1), 0);
        }
    EXPECT_TRUE(world->events().ofType("sound").empty());
}

// The carrier connects and loads its wave in its constructor, as the
// spaceplane does, while the host is still creating it.
TEST(SoundBinding, VesselsConnectWhileTheHostConstructsThem) {
    const std::string two = "BEGIN_SHIPS\n"
                            "C1:TestCarrier\n  STATUS Orbiting Earth\n  RPOS 6471000 0 0\nEND\n"
                            "C2:TestCarrier\n  STATUS Orbiting Earth\n  RPOS 0 6471000 0\nEND\n"
                            "END_SHIPS\n";
    // Event fields are compared as logged, with their quotes and with each backslash doubled,
    // hence four in the source for one in the path.
    const std::string waveFile = "\"Sound\\\\Test\\\\carrier.wav\"";
    for (bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "with the service" : "without the service");
        auto world = ftest::makeWorld(sound, false);
        host::loadScenarioText(*world, two, "two carriers");
        host::Vessel* r1 = world->findVessel("C1");
        host::Vessel* r2 = world->findVessel("C2");
        ASSERT_TRUE(r1 && r2);
        auto* c1 = static_cast<TestCarrier*>(r1->iface);
        auto* c2 = static_cast<TestCarrier*>(r2->iface);
        // The key goes to the vessel in focus, here C1, so a single play event is expected
        // although both carriers have loaded a wave.
        world->keyDown(OAPI_KEY_S);
        world->keyUp(OAPI_KEY_S);
        auto events = world->events().ofType("sound");
        if (!sound) {
            EXPECT_EQ(c1->soundId, -1);
            EXPECT_EQ(c2->soundId, -1);
            EXPECT_TRUE(events.empty());
            continue;
        }
        EXPECT_GE(c1->soundId, 0);
        EXPECT_GE(c2->soundId, 0);
        EXPECT_NE(c1->soundId, c2->soundId);
        // Two loads in scenario order, then the play. The assertion must stop the test here, since
        // the lines below index the events.
        ASSERT_EQ(events.size(), 3u);
        const char* vessels[] = {"C1", "C2", "C1"};
        const char* ops[] = {"load", "load", "play"};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(events[i]);
            EXPECT_EQ(ftest::field(events[i], "vessel"), ftest::quoted(vessels[i]));
            EXPECT_EQ(ftest::field(events[i], "op"), ftest::quoted(ops[i]));
            EXPECT_EQ(ftest::field(events[i], "wave"), "7");
        }
        EXPECT_EQ(ftest::field(events[0], "file"), waveFile);
        EXPECT_EQ(ftest::field(events[0], "value"), "4");
        EXPECT_EQ(ftest::field(events[2], "value"), "255");

        // A carrier created after C1 is gone (quite possibly at its address)
        // has an identity and a wave of its own.
        oapiDeleteVessel(r1->iface->GetHandle());
        // The deletion has to be carried out before C3 is created, or C1 would still be holding
        // its place.
        world->flushDeletions();
        VESSELSTATUS vs = ftest::orbitStatus();
        host::Vessel* r3 = world->createVessel("C3", "TestCarrier", &vs);
        ASSERT_NE(r3, nullptr);
        ASSERT_TRUE(world->setFocus(r3));
        world->keyDown(OAPI_KEY_S);
        world->keyUp(OAPI_KEY_S);
        events = world->events().ofType("sound");
        // Three earlier events plus C3's load and play make five, so deleting C1 adds none.
        ASSERT_EQ(events.size(), 5u);
        EXPECT_EQ(ftest::field(events[3], "vessel"), "\"C3\"");
        EXPECT_EQ(ftest::field(events[4], "vessel"), "\"C3\"");
        EXPECT_EQ(ftest::field(events[4], "op"), "\"play\"");
        // Only C2 is left to compare with: c1 points to a deleted object and must not be read any
        // more.
        EXPECT_NE(static_cast<TestCarrier*>(r3->iface)->soundId, c2->soundId);
    }
}

} // namespace
