// The crew member end to end through hostsim: walking with held keys, seats,
// hand grab and boarding, checked in the saved scenario, the events and the
// inspection.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "hostsim_runner.h"

using e2e::inspected;
using e2e::runHostsim;
using e2e::tempPath;

namespace {

const double kPi = 3.14159265358979;
// Metres. It turns a walked distance into degrees of arc: 26 / (2 pi) is about 4.14 m a second, or
// roughly 3.7e-5 degrees on this radius.
const double kRadius = 6371010.0;
// Degrees of arc a crew member walks forward in one second.
const double kStepDeg = 26.0 / (2.0 * kPi * kRadius) * 180.0 / kPi;

// After run() returns, saved and inspect hold the text of their files, while events stays a path
// because eventLines reads the file itself.
struct CrewRun {
    std::string saved, events, inspect;
};

// Runs a scenario with a script until a time; returns the saved scenario and
// the paths of the event log and the final inspection.
CrewRun run(const std::string& scenario, const std::string& script, double until) {
    CrewRun r;
    const std::string scriptPath = tempPath("crew.script");
    const std::string savePath = tempPath("crew.scn");
    r.events = tempPath("crew.events");
    r.inspect = tempPath("crew.json");
    e2e::writeFile(scriptPath, script);
    // %g writes the time in its shortest form, so 1.5 becomes "1.5" and 30 becomes "30".
    char untilText[32];
    std::snprintf(untilText, sizeof untilText, "%g", until);
    const e2e::HostsimResult res =
        runHostsim({scenario, "--until", untilText, "--script", scriptPath, "--save", savePath,
                    "--events", r.events, "--inspect", r.inspect});
    // EXPECT is used because a fatal ASSERT can't return from a function that has a result. After
    // a failure the callers go on with whatever was read.
    EXPECT_EQ(res.status, 0) << res.err;
    r.saved = e2e::readFile(savePath);
    // The field held the path for the command line up to here and is now overwritten with the
    // content.
    r.inspect = e2e::readFile(r.inspect);
    return r;
}

// A value the saved block doesn't contain stays NaN, and EXPECT_NEAR fails on NaN, so a missing
// line can't pass as a place.
struct Landed {
    double lng = NAN, lat = NAN, hdg = NAN; // degrees as saved
};

Landed landedPlace(const std::string& saved, const std::string& vessel) {
    Landed p;
    for (const std::string& l : e2e::vesselBlock(saved, vessel)) {
        // Both patterns are tried on every line. sscanf stores nothing when the literal word
        // doesn't match, so other lines leave the values alone; the leading blank in the pattern
        // accepts any indentation.
        std::sscanf(l.c_str(), " POS %lf %lf", &p.lng, &p.lat);
        std::sscanf(l.c_str(), " HEADING %lf", &p.hdg);
    }
    return p;
}

// The values of a text field in the events of one type, in order.
std::vector<std::string> eventTexts(const std::string& path, const std::string& type,
                                    const std::string& field) {
    std::vector<std::string> out;
    const std::string tag = "\"" + field + "\":\"";
    for (const std::string& l : e2e::eventLines(path, type)) {
        const size_t at = l.find(tag);
        // Events of the right type that lack the field are skipped, so the result can be shorter
        // than the event list.
        if (at == std::string::npos) continue;
        const size_t from = at + tag.size();
        out.push_back(l.substr(from, l.find('"', from) - from));
    }
    return out;
}

double wrap360(double deg) {
    // fmod keeps the sign of its argument, so a left turn from 30 by 100 degrees gives -70, which
    // becomes 290.
    double d = std::fmod(deg, 360.0);
    return d < 0 ? d + 360.0 : d;
}

// One second of a held key at heading 30 degrees: forward and back by a full
// step, sideways by a quarter, turning by 100 degrees.
struct WalkCase {
    // The multipliers are signed: fwd is negative for backward, side is positive to the right,
    // turn is positive clockwise. The factors 0.25 and 100 degrees are applied in the test.
    const char* key;
    double fwd, side, turn;
};

TEST(CrewE2E, HeldKeysWalkAndTurnOnTheGround) {
    const WalkCase cases[] = {
        {"8", 1, 0, 0}, {"2", -1, 0, 0}, {"4", 0, -1, 0},
        {"6", 0, 1, 0}, {"1", 0, 0, -1}, {"3", 0, 0, 1},
    };
    const double h = 30.0 * kPi / 180.0;
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.key);
        // The key is released at 1 s but the run lasts until 1.5 s, so a key that kept acting
        // after its release would show in the result.
        const CrewRun r =
            run("EvaWalk.scn", std::string("0 down ") + c.key + "\n1 up " + c.key + "\n", 1.5);
        const Landed p = landedPlace(r.saved, "Q1-PLT");
        // Forward points along (sin h, cos h) in east and north, right along (cos h, -sin h). At
        // 30 degrees a forward step adds 0.5 of it to the longitude and 0.866 to the latitude. The
        // tolerance of 1.5e-7 degrees is under 2 cm.
        const double dLng = c.fwd * kStepDeg * std::sin(h) + c.side * 0.25 * kStepDeg * std::cos(h);
        const double dLat = c.fwd * kStepDeg * std::cos(h) - c.side * 0.25 * kStepDeg * std::sin(h);
        EXPECT_NEAR(p.lng, 10.0 + dLng, 1.5e-7);
        EXPECT_NEAR(p.lat, 20.0 + dLat, 1.5e-7);
        EXPECT_NEAR(wrap360(p.hdg), wrap360(30.0 + 100.0 * c.turn), 0.006);
    }
}

TEST(CrewE2E, ForwardAtHeadingZeroMovesOnlyTheLatitude) {
    const CrewRun r = run("EvaCarrierLanded.scn", "0 down 8\n1 up 8\n", 2);
    const Landed p = landedPlace(r.saved, "Q1-PLT");
    EXPECT_NEAR(p.lat, 20.0 + kStepDeg, 1.5e-7);
    EXPECT_NEAR(p.lng, 10.0, 1e-7);
    EXPECT_NEAR(p.hdg, 0.0, 0.006);
}

TEST(CrewE2E, WalkingBringsTimeAccelerationDownTo100) {
    // The first frame at 1000x is 20 s long; then frames of 2 s until 30 s,
    // so a view asked for at 21 s is written before the frame from 22 s.
    // Left at 1000x, the second frame would run from 20 s to the end.
    const std::string mid = tempPath("walk-mid.json");
    const CrewRun r =
        run("EvaWalk.scn", "0 timeaccel 1000\n0 down 8\n21 inspect " + mid + "\n", 30);
    EXPECT_NE(r.inspect.find("\"t\": 30,"), std::string::npos) << r.inspect.substr(0, 40);
    const std::string midView = e2e::readFile(mid);
    // The view asked for at 21 s falls inside the frame from 20 to 22 s and so carries the time
    // 22. At an unchanged 1000x it would carry the end time.
    EXPECT_NE(midView.find("\"t\": 22,"), std::string::npos) << midView.substr(0, 40);
    const Landed p = landedPlace(r.saved, "Q1-PLT");
    // The key is never released, so the distance is 30 full steps; this also shows that long
    // frames walk as far as short ones would.
    EXPECT_NEAR(p.lat, 20.0 + 30.0 * kStepDeg * std::cos(30.0 * kPi / 180.0), 1.5e-7);
}

TEST(CrewE2E, InFlightTheWalkingKeysDoNothing) {
    const CrewRun still = run("EvaCarrierOrbit.scn", "", 1.5);
    const CrewRun keys = run("EvaCarrierOrbit.scn", "0 down 8\n0 down 3\n1 up 8\n1 up 3\n", 1.5);
    const std::vector<std::string> block = e2e::vesselBlock(still.saved, "Q1-PLT");
    // Without this, two missing blocks would compare equal and the test would prove nothing.
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(e2e::vesselBlock(keys.saved, "Q1-PLT"), block);
}

TEST(CrewE2E, StrapsIntoTheSeatAndOutAgain) {
    const std::string mid = tempPath("strapped.scn");
    // Strapping in moves the focus to Rack, so the script must return it to W2-PLT before the
    // second S. That scripted change is the third focus event expected below; unstrapping adds
    // none.
    const CrewRun r = run("EvaSeatOrbit.scn",
                          "0.1 key S\n0.2 save " + mid + "\n0.3 focus W2-PLT\n0.4 key S\n", 0.5);
    EXPECT_EQ(eventTexts(r.events, "debug", "text"),
              (std::vector<std::string>{"Strapped in!", "Unstrapped"}));
    EXPECT_EQ(eventTexts(r.events, "focus", "name"),
              (std::vector<std::string>{"W2-PLT", "Rack", "W2-PLT"}));
    EXPECT_EQ(eventTexts(r.events, "attach", "parent"), std::vector<std::string>{"Rack"});
    EXPECT_EQ(eventTexts(r.events, "detach", "child"), std::vector<std::string>{"W2-PLT"});

    const std::string strapped = e2e::readFile(mid);
    bool attached = false;
    for (const std::string& l : e2e::vesselBlock(strapped, "W2-PLT"))
        attached = attached || (l.find("ATTACHED") != std::string::npos &&
                                l.find(",Rack") != std::string::npos);
    EXPECT_TRUE(attached) << strapped;
    for (const std::string& l : e2e::vesselBlock(r.saved, "W2-PLT"))
        EXPECT_EQ(l.find("ATTACHED"), std::string::npos) << l;
}

TEST(CrewE2E, TakesTheBoxByItsHandleButNeverTheCrateOrTheSeatPoint) {
    const std::string held = tempPath("held.json"), tried = tempPath("tried.json");
    // Three tries in one run: handle 1 takes the box, choice 2 must change nothing, and choice 1
    // again lets the box go. The empty mass follows as 150, 150 and 120, the box being 30 kg.
    const CrewRun r =
        run("EvaGrabOrbit.scn",
            "0.1 key G\n0.12 key 1\n0.2 inspect " + held + "\n0.3 key G\n0.32 key 2\n0.4 inspect " +
                tried + "\n0.5 key G\n0.52 key 1\n",
            0.6);
    EXPECT_DOUBLE_EQ(inspected(e2e::readFile(held), "W3-PLT", "empty_mass"), 150.0);
    EXPECT_DOUBLE_EQ(inspected(e2e::readFile(tried), "W3-PLT", "empty_mass"), 150.0);
    EXPECT_DOUBLE_EQ(inspected(r.inspect, "W3-PLT", "empty_mass"), 120.0);
    // One attach and one detach in the whole run show that the second try neither took something
    // else nor dropped and retook the box.
    EXPECT_EQ(eventTexts(r.events, "attach", "child"), std::vector<std::string>{"Box1"});
    EXPECT_EQ(eventTexts(r.events, "detach", "child"), std::vector<std::string>{"Box1"});
}

TEST(CrewE2E, HudPictureOfACrewMemberHoldingABox) {
    const std::string picture = tempPath("crew-hud.png");
    const CrewRun r =
        run("EvaGrabOrbit.scn", "0.1 key G\n0.12 key 1\n0.3 hud " + picture + "\n", 0.4);
    // The grab is checked first, so the picture is known to be drawn with a box in hand. Of the
    // picture itself only the size is checked.
    EXPECT_EQ(eventTexts(r.events, "attach", "child"), std::vector<std::string>{"Box1"});
    unsigned w = 0, h = 0;
    ASSERT_TRUE(e2e::pngSize(e2e::readFile(picture), &w, &h));
    EXPECT_EQ(w, 800u);
    EXPECT_EQ(h, 600u);
}

TEST(CrewE2E, BoardsTheCarrierAndLeavesADummy) {
    for (const char* scenario : {"EvaCarrierOrbit.scn", "EvaCarrierLanded.scn"}) {
        SCOPED_TRACE(scenario);
        const CrewRun r = run(scenario, "0.1 key E\n", 0.2);
        EXPECT_EQ(eventTexts(r.events, "deleted", "name"), std::vector<std::string>{"Q1-PLT"});
        const std::vector<std::string> focus = eventTexts(r.events, "focus", "name");
        ASSERT_FALSE(focus.empty());
        EXPECT_EQ(focus.back(), "Q1");
        // The colon limits the search to a vessel's header line in the saved scenario.
        EXPECT_EQ(r.saved.find("Q1-PLT:"), std::string::npos);
        EXPECT_NE(r.saved.find("Dummy:Dummy"), std::string::npos);
        // The line break matters: without it "Ship Q1" would also match a focus left on Q1-PLT.
        EXPECT_NE(r.saved.find("Ship Q1\n"), std::string::npos);
    }
}

} // namespace
