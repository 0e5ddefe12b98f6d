// hostsim flying spaceplanes: staging, payload release and capture, the bay
// door message, EVA and ejection, the autopilot, the deorbit burn, the entry
// shield, the key rules, and the HUD picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "hostsim_runner.h"

using namespace e2e;

namespace {

// Runs a scenario with a script (given as text) until a time; saves and logs.
struct FlightRun {
    // These are paths and not contents: tests hand them to readFile, count or eventLines once the
    // run is over.
    std::string save, events, inspect;
    int status = -1;
};

// Every call takes fresh paths from tempPath, so one test can fly several times without one run
// overwriting another's files. The extra arguments go after the fixed ones.
FlightRun fly(const std::string& scenario, const std::string& script, double until,
              std::vector<std::string> extra = {}) {
    FlightRun r;
    r.save = tempPath("end.scn");
    r.events = tempPath("events.jsonl");
    r.inspect = tempPath("inspect.json");
    const std::string scriptFile = tempPath("run.script");
    writeFile(scriptFile, script);
    std::vector<std::string> args = {
        scenario,   "--until", std::to_string(until), "--script", scriptFile, "--save", r.save,
        "--events", r.events,  "--inspect",           r.inspect};
    args.insert(args.end(), extra.begin(), extra.end());
    HostsimResult h = runHostsim(args);
    r.status = h.status;
    // EXPECT and not ASSERT, because an ASSERT returns without a value and cannot stand in a
    // function that returns a FlightRun. After a failed run the test therefore goes on, and files
    // that were not written read as "".
    EXPECT_EQ(h.status, 0) << h.err;
    return r;
}

// The value text of "  KEY value" in a vessel's block, "" when absent.
std::string value(const std::string& scn, const std::string& vessel, const std::string& key) {
    // The two leading spaces and the space after the key make the whole key match, not just its
    // beginning. The value starts at key.size() + 3, the 3 being those spaces: in "  EVA 1" that
    // is index 6, the "1".
    for (const std::string& line : vesselBlock(scn, vessel))
        if (line.rfind("  " + key + " ", 0) == 0) return line.substr(key.size() + 3);
    return "";
}

struct Vec {
    double x = 0, y = 0, z = 0;
};

Vec vec(const std::string& text) {
    Vec v;
    // An absent key arrives here as "" and gives the zero vector, not an error, so a wrong vessel
    // name shows up only as a wrong number.
    std::istringstream(text) >> v.x >> v.y >> v.z;
    return v;
}

Vec minus(const Vec& a, const Vec& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// A global vector in the frame of a saved vessel: the transpose of its AROT
// rotation Rx(a) Ry(b) Rz(g) applied to it.
Vec inShipFrame(const std::string& scn, const std::string& vessel, const Vec& g) {
    // AROT is saved in degrees, hence the factor d. A block without AROT gives zero angles, and
    // the vector then comes back unturned.
    const Vec arot = vec(value(scn, vessel, "AROT"));
    const double d = M_PI / 180;
    const double ca = std::cos(arot.x * d), sa = std::sin(arot.x * d);
    const double cb = std::cos(arot.y * d), sb = std::sin(arot.y * d);
    const double cg = std::cos(arot.z * d), sg = std::sin(arot.z * d);
    const double rx[3][3] = {{1, 0, 0}, {0, ca, sa}, {0, -sa, ca}};
    const double ry[3][3] = {{cb, 0, -sb}, {0, 1, 0}, {sb, 0, cb}};
    const double rz[3][3] = {{cg, sg, 0}, {-sg, cg, 0}, {0, 0, 1}};
    // Both products must start at zero, as the loops below add into them.
    double rxy[3][3] = {}, r[3][3] = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                rxy[i][j] += rx[i][k] * ry[k][j];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                r[i][j] += rxy[i][k] * rz[k][j];
    const double v[3] = {g.x, g.y, g.z};
    double out[3] = {};
    // The index order r[k][i] applies the transpose, which for a rotation is its inverse. With
    // AROT 0 0 90, the global vector (1, 0, 0) comes out as (0, 1, 0) in the ship's frame.
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            out[i] += r[k][i] * v[k];
    return {out[0], out[1], out[2]};
}

// Where b lies or how it moves relative to a vessel, in that vessel's frame.
Vec relative(const std::string& scn, const std::string& vessel, const std::string& key,
             const std::string& other) {
    // Both vessels are read from the same saved text, so the difference belongs to one instant.
    // Key is RPOS for a place or RVEL for a velocity. In the result y is up and z ahead, so a
    // negative z is behind the vessel.
    return inShipFrame(scn, vessel,
                       minus(vec(value(scn, other, key)), vec(value(scn, vessel, key))));
}

// Events of a type whose line holds every fragment.
size_t count(const std::string& events, const std::string& type,
             const std::vector<std::string>& fragments) {
    size_t n = 0;
    for (const std::string& line : eventLines(events, type)) {
        bool all = true;
        // Fragments may stand anywhere in the line and in any order. One without a closing quote
        // or comma matches as a prefix, so "t":0.1 also finds a time of 0.12; callers include the
        // quotes where a whole name is meant.
        for (const std::string& f : fragments)
            all = all && line.find(f) != std::string::npos;
        n += all ? 1 : 0;
    }
    return n;
}

size_t occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
        ++n;
    return n;
}

TEST(SpaceplaneFlightE2E, JDropsTheUpperStageThenTheDeorbitStage) {
    const std::string first = tempPath("first.scn");
    // The first save has the same time as the first J and follows it in the script, so it shows
    // the separation itself. The end state then shows the result of the second J.
    FlightRun r = fly("QuorvelFlightStaging", "0 key J\n0 save " + first + "\n2 key J\n", 3);
    const std::string a = readFile(first), end = readFile(r.save);
    EXPECT_EQ(count(r.events, "created", {"\"Q1-Centaur\"", "\"Quorvel/Quorvel_Centaur\""}), 1u);
    EXPECT_EQ(count(r.events, "created", {"\"Q1-Deorbit Stage\"", "\"Quorvel/Quorvel_Deorbit\""}),
              1u);
    // Right after J the stage drifts 0.4 m/s backwards.
    const Vec s = relative(a, "Q1", "RVEL", "Q1-Centaur");
    EXPECT_NEAR(s.z, -0.4, 2e-4);
    EXPECT_NEAR(s.y, 0.0, 2e-4);
    // Compared as text: at the moment of separation the stage has the spaceplane's own position
    // and differs only in velocity.
    EXPECT_EQ(value(a, "Q1-Centaur", "RPOS"), value(a, "Q1", "RPOS"));
    EXPECT_EQ(value(a, "Q1", "CONFIGURATION"), "1");
    EXPECT_EQ(value(end, "Q1", "CONFIGURATION"), "2");
    // One play for each of the two separations.
    EXPECT_EQ(count(r.events, "sound", {"\"Q1\"", "\"play\"", "\"wave\":24"}), 2u);
}

TEST(SpaceplaneFlightE2E, JWithTheDoorsSlightlyOpenReleasesThePayloadInstead) {
    const std::string at = tempPath("at.scn");
    FlightRun r = fly("QuorvelFlightRelease", "0.1 key J\n0.1 save " + at + "\n", 0.5);
    const std::string a = readFile(at);
    EXPECT_EQ(count(r.events, "created", {"\"Probe1\"", "\"Dummy\""}), 1u);
    // J must do one thing or the other: with the payload released, no stage may appear and
    // CONFIGURATION stays at 0.
    EXPECT_EQ(count(r.events, "created", {"Q1-Transtage"}), 0u);
    EXPECT_EQ(value(a, "Q1", "CONFIGURATION"), "0");
    const Vec p = relative(a, "Q1", "RVEL", "Probe1");
    EXPECT_NEAR(p.y, 0.25, 2e-4); // upwards in the spaceplane's frame
    const Vec pp = relative(a, "Q1", "RPOS", "Probe1");
    EXPECT_NEAR(pp.y, 1.2, 2e-3);
    EXPECT_NEAR(pp.z, -6.0, 2e-3);
    // An empty value here means that the saved block has no PAYLOAD entry left, so the probe
    // cannot be released a second time after loading.
    EXPECT_EQ(value(a, "Q1", "PAYLOAD"), "");
}

TEST(SpaceplaneFlightE2E, CapturedBayModuleReversesItsDoorWhenTheBayDoorsMove) {
    const std::string before = tempPath("before.scn");
    FlightRun r = fly("QuorvelFlightBay", "0.4 save " + before + "\n0.5 key K\n", 1.0);
    const std::string b = readFile(before), end = readFile(r.save);
    EXPECT_EQ(count(r.events, "attach", {"\"parent\":\"Q1\"", "\"child\":\"B1\""}), 1u);
    EXPECT_EQ(value(b, "B1", "ATTACHED"), "0:0,Q1");
    // DOORS holds a state and a position. State 0 is closed, 1 open, 2 closing and 3 opening;
    // GEAR, BRAKES and HATCH are read the same way. The module starts fully open, so its reversal
    // is a change from 1 to 2.
    EXPECT_EQ(value(b, "B1", "DOORS"), "1 1.0000");
    EXPECT_EQ(count(r.events, "message",
                    {"\"to\":\"B1\"", "\"name\":\"MSG\"", "\"text\":\"REVERTPROTRUSIONS\""}),
              1u);
    // Only the state and its space are compared, because the position behind it depends on how
    // long the doors have been moving.
    EXPECT_EQ(value(end, "B1", "DOORS").substr(0, 2), "2 ");
    EXPECT_EQ(value(end, "Q1", "DOORS").substr(0, 2), "3 ");
}

TEST(SpaceplaneFlightE2E, EvaOutAndBackByEitherSide) {
    struct Case {
        const char* what;
        // After the exit the focus is on the crew member, so a plain E reaches him. The second
        // case first moves the focus back to Q1, so that the same key reaches the spaceplane.
        const char* back; // how the pilot comes back in
    } cases[] = {
        {"the crew member boards", "1.5 key E\n"},
        {"the spaceplane takes him in", "1.2 focus Q1\n1.5 key E\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string out = tempPath("out.scn");
        FlightRun r =
            fly("QuorvelFlightEva", std::string("0.1 key E\n0.1 save ") + out + "\n" + c.back, 2.0);
        const std::string o = readFile(out), end = readFile(r.save);
        EXPECT_EQ(count(r.events, "created", {"\"Q1-PLT\"", "\"tarsel_leva\""}), 1u);
        EXPECT_EQ(count(r.events, "focus", {"\"t\":0.1", "\"Q1-PLT\""}), 1u);
        EXPECT_EQ(value(o, "Q1", "EVA"), "1");
        // At the seat: 0.45 m below and 6.8 m ahead of the centre.
        const Vec p = relative(o, "Q1", "RPOS", "Q1-PLT");
        EXPECT_NEAR(p.z, 6.8, 2e-3);
        EXPECT_NEAR(p.y, -0.45, 2e-3);

        EXPECT_EQ(count(r.events, "deleted", {"\"Q1-PLT\""}), 1u);
        EXPECT_EQ(value(end, "Q1", "EVA"), "0");
        // The name must be gone from the whole scenario, not just from the list of vessels:
        // nothing saved may still refer to the crew member.
        EXPECT_EQ(end.find("Q1-PLT"), std::string::npos);
        const std::string inspect = readFile(r.inspect);
        EXPECT_NE(inspect.find("tarsel-eva1"), std::string::npos); // the pilot is back in his seat
    }
}

TEST(SpaceplaneFlightE2E, CtrlEEjectsThePilotOnce) {
    const std::string at = tempPath("at.scn");
    // Ejection moves the focus to Q1-Pilot, so Q1 needs it back before the second ctrl+E, the P
    // and the E. None of these three may have an effect on a spaceplane that has already ejected
    // its pilot.
    FlightRun r = fly("QuorvelFlightEject",
                      "0.1 key ctrl+E\n0.1 save " + at +
                          "\n0.5 focus Q1\n1.5 key ctrl+E\n1.6 key P\n1.7 key E\n",
                      2.0);
    const std::string a = readFile(at), end = readFile(r.save);
    const std::vector<std::string> created = eventLines(r.events, "created");
    // ASSERT, because entries 1 and 2 are read below. The exact count also shows that the second
    // ctrl+E created nothing.
    ASSERT_EQ(created.size(), 3u);
    EXPECT_NE(created[1].find("\"Q1-Hatch\",\"class\":\"Quorvel/Quorvel_TopHatch\""),
              std::string::npos);
    EXPECT_NE(created[2].find("\"Q1-Pilot\",\"class\":\"Quorvel/MOOSE\""), std::string::npos);
    EXPECT_EQ(count(r.events, "focus", {"\"Q1-Pilot\""}), 1u);

    const Vec h = relative(a, "Q1", "RVEL", "Q1-Hatch"), p = relative(a, "Q1", "RVEL", "Q1-Pilot");
    EXPECT_NEAR(h.y, 20.0, 1e-3);
    EXPECT_NEAR(h.z, -5.0, 1e-3);
    EXPECT_NEAR(p.y, 12.0, 1e-3);
    // VROT is saved in degrees per second: 0.7 rad/s becomes about 40.107.
    EXPECT_NEAR(vec(value(a, "Q1-Hatch", "VROT")).x, 0.7 * 180 / M_PI, 1e-3);
    EXPECT_EQ(value(end, "Q1-Pilot", "THLEVEL"), "0:1.000000"); // the hover motor
    EXPECT_EQ(value(end, "Q1", "EJECTED"), "1");
    // The P at 1.6 s left the hatch shut, and the E at 1.7 s started no EVA.
    EXPECT_EQ(value(end, "Q1", "HATCH"), "0 0.0000");
    EXPECT_EQ(value(end, "Q1", "EVA"), "0");
}

TEST(SpaceplaneFlightE2E, KeysAreDebouncedAndShiftOrCtrlPassThem) {
    // The second G comes too soon after the first to count. B, K and P with a modifier must do
    // nothing, while the plain B and P later on must work; had the earlier ones counted, these
    // would be second presses.
    FlightRun r = fly("QuorvelFlightEject",
                      "0 key G\n0.5 key G\n0.6 key shift+B\n0.7 key ctrl+K\n0.8 key rshift+P\n"
                      "1.2 key B\n1.3 key P\n1.4 key O\n",
                      1.5);
    const std::string end = readFile(r.save);
    EXPECT_EQ(value(end, "Q1", "GEAR").substr(0, 2), "3 "); // once, still lowering
    EXPECT_EQ(value(end, "Q1", "BRAKES").substr(0, 2), "3 ");
    EXPECT_EQ(value(end, "Q1", "HATCH").substr(0, 2), "3 ");
    // No plain K is pressed in this run, so closed doors show that ctrl+K was not taken for K.
    EXPECT_EQ(value(end, "Q1", "DOORS"), "0 0.0000");
    EXPECT_EQ(count(r.events, "sound", {"\"Q1\"", "\"stop\"", "\"wave\":20"}), 1u);
    EXPECT_EQ(count(r.events, "sound", {"\"Q1\"", "\"play\"", "\"wave\":20"}), 1u);
}

// Apoapsis altitude (km) from a saved state.
double apoapsisKm(const std::string& scn, const std::string& vessel) {
    const Vec r = vec(value(scn, vessel, "RPOS")), v = vec(value(scn, vessel, "RVEL"));
    const double mu = 6.67259e-11 * 5.973698968e24,
                 rr = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    const double vv = v.x * v.x + v.y * v.y + v.z * v.z;
    // The semi-major axis from the energy of the orbit. It is positive only for a closed orbit,
    // which the apoapsis below needs. On a circular orbit vv is mu / rr, so a equals rr.
    const double a = 1 / (2 / rr - vv / mu);
    const double hx = r.y * v.z - r.z * v.y, hy = r.z * v.x - r.x * v.z, hz = r.x * v.y - r.y * v.x;
    // On a nearly circular orbit rounding can push the difference just below zero, and sqrt would
    // then give NaN; max holds it at 0. With e = 0 and a = 6471010 m the function returns 100 km.
    const double e = std::sqrt(std::max(0.0, 1 - (hx * hx + hy * hy + hz * hz) / (mu * a)));
    return (a * (1 + e) - 6371010) / 1000;
}

TEST(SpaceplaneFlightE2E, AutopilotFliesTheStackToA140KmApoapsisOnlyOnTheLaunchStack) {
    const std::string mid = tempPath("mid.scn");
    // Both vessels get the same message, so any difference between them comes from their own
    // state. Q2 is the one that must ignore it.
    FlightRun r =
        fly("QuorvelFlightAutopilot",
            "0.1 message Q1 ON AUTOPILOT\n0.1 message Q2 ON AUTOPILOT\n10 save " + mid + "\n", 120);
    const std::string m = readFile(mid), end = readFile(r.save);
    EXPECT_EQ(value(m, "Q1", "THLEVEL").substr(0, 21), "0:1.000000 1:1.000000");
    // Thruster 0 is not listed at all. A block without THLEVEL passes too, since value then gives
    // "".
    EXPECT_EQ(value(m, "Q2", "THLEVEL").find("0:"), std::string::npos);
    EXPECT_LT(apoapsisKm(m, "Q1"), 120.0);
    // Cut off when fast enough for the target apoapsis.
    EXPECT_EQ(value(end, "Q1", "THLEVEL").find("0:1"), std::string::npos);
    // The wide margin allows for what happens between cut-off and the end of the run; Q2, which
    // never burned, must stay within 1 km of its 100 km.
    EXPECT_NEAR(apoapsisKm(end, "Q1"), 140.0, 10.0);
    EXPECT_NEAR(apoapsisKm(end, "Q2"), 100.0, 1.0);
}

TEST(SpaceplaneFlightE2E, DeorbitBurnLitByTheAutopilotBurnsOutTerminated) {
    const std::string mid = tempPath("mid.scn");
    // The save at 5 s catches the burn under way, and the end at 25 s lies after burnout. The J at
    // 1 s comes first because the burn belongs to CONFIGURATION 1.
    FlightRun r = fly("QuorvelFlightDeorbit",
                      "0.1 message Q1 ON AUTOPILOT\n1 key J\n2 key O\n5 save " + mid + "\n", 25);
    const std::string m = readFile(mid), end = readFile(r.save);
    EXPECT_EQ(value(m, "Q1", "CONFIGURATION"), "1");
    EXPECT_EQ(value(m, "Q1", "DEORBIT FIRED"), "1");
    EXPECT_EQ(value(m, "Q1", "THRUST TERMINATED"), "0");
    // Four entries of 10 characters and three spaces make 43. Any further thrusters are left out
    // of the comparison.
    EXPECT_EQ(value(m, "Q1", "THLEVEL").substr(0, 43),
              "0:1.000000 1:1.000000 2:1.000000 3:1.000000");
    // The tank ran dry; the next frame terminated the burn with its sound.
    EXPECT_EQ(value(end, "Q1", "THRUST TERMINATED"), "1");
    // The first play comes from the separation at J, the second from the end of the burn.
    EXPECT_EQ(count(r.events, "sound", {"\"Q1\"", "\"play\"", "\"wave\":24"}), 2u);
    const std::string inspect = readFile(r.inspect);
    EXPECT_EQ(occurrences(inspect, "\"max0\": 444.8835"), 4u);
    EXPECT_EQ(occurrences(inspect, "\"isp\": 25.9965"), 4u);
    // The comma belongs to the search text: without it, 1 would also match 1.5 or 10.
    EXPECT_EQ(occurrences(inspect, "\"srcrate\": 1,"), 4u);
    EXPECT_EQ(occurrences(inspect, "\"srcrate\": 3,"), 0u); // the burning streams are gone
}

TEST(SpaceplaneFlightE2E, ASlowLaunchStackDropsItsUpperStageAtOnce) {
    // The script is empty, so neither a key nor a message can be the cause: the vessel drops the
    // stage and lights the burn by itself.
    FlightRun r = fly("QuorvelFlightLowSpeed", "", 1.0);
    const std::string end = readFile(r.save);
    EXPECT_EQ(count(r.events, "created", {"\"t\":0.02", "\"Q1-Transtage\""}), 1u);
    EXPECT_EQ(value(end, "Q1", "CONFIGURATION"), "1");
    EXPECT_EQ(value(end, "Q1", "DEORBIT FIRED"), "1");
    EXPECT_EQ(value(end, "Q1", "THLEVEL").substr(0, 43),
              "0:1.000000 1:1.000000 2:1.000000 3:1.000000");
}

TEST(SpaceplaneFlightE2E, EntryShieldGoesBelowMach6) {
    // Q2 flies in the same run as the counterexample: it keeps its shield, with SHIELDGONE at 0.
    FlightRun r = fly("QuorvelFlightEntry", "", 2.0);
    const std::string end = readFile(r.save);
    EXPECT_EQ(count(r.events, "created", {"\"Q1-Shield\"", "\"Quorvel/Quorvel_Entryshield\""}), 1u);
    EXPECT_EQ(count(r.events, "created", {"Q2-Shield"}), 0u);
    EXPECT_EQ(value(end, "Q1", "SHIELDGONE"), "1");
    EXPECT_EQ(value(end, "Q2", "SHIELDGONE"), "0");
    EXPECT_EQ(count(r.events, "sound", {"\"Q1\"", "\"play\"", "\"wave\":25"}), 1u);
}

TEST(SpaceplaneFlightE2E, HudPictureOfASpaceplaneWithGearDownAndDoorsOpening) {
    const std::string picture = tempPath("hud.png"), early = tempPath("early.png");
    // The picture is asked for in two ways, by the script's hud command during the run and by the
    // --hud option, and both must give the same size.
    FlightRun r = fly("QuorvelFlightHud", "0.02 hud " + early + "\n", 0.2, {"--hud", picture});
    for (const std::string& file : {picture, early}) {
        SCOPED_TRACE(file);
        unsigned w = 0, h = 0;
        // A picture that was not written reads as "", which pngSize refuses, so a missing file
        // ends the test here.
        ASSERT_TRUE(pngSize(readFile(file), &w, &h));
        EXPECT_EQ(w, 800u);
        EXPECT_EQ(h, 600u);
    }
    // The gear has settled from lowering to down and the doors are opening.
    const std::string end = readFile(r.save);
    EXPECT_EQ(value(end, "Q1", "GEAR"), "1 1.0000");
    EXPECT_EQ(value(end, "Q1", "DOORS").substr(0, 2), "3 ");
}

} // namespace
