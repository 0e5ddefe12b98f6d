// The crew member's HUD items as the host records them: hand symbols, grab
// prompt and the attachment-point display.
#include "crew_fixture.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "host/draw/hud.h"

using namespace crewtest;

namespace {

using Rect = std::tuple<int, int, int, int>; // left, top, right, bottom

Rect normal(const host::DrawItem& r) {
    return {std::min(r.x0, r.x1), std::min(r.y0, r.y1), std::max(r.x0, r.x1), std::max(r.y0, r.y1)};
}

std::vector<Rect> rects(const host::DrawSurface& s) {
    std::vector<Rect> out;
    for (const host::DrawItem& r : s.itemsOf(host::DrawItem::Kind::Rectangle))
        out.push_back(normal(r));
    return out;
}

HUDPAINTSPEC paintSpec() {
    HUDPAINTSPEC hps{};
    hps.W = 800;
    hps.H = 600;
    hps.CX = 400;
    hps.CY = 300;
    hps.Scale = 12.34;
    hps.Markersize = 21;
    return hps;
}

const int kHandRects = 10; // five per hand

// Markersize 21 and CY 300: m = 10, palm base line at 120.
const std::vector<Rect> kEmptyHands = {
    {10, 110, 20, 120}, {10, 100, 13, 110}, {13, 100, 16, 110}, {16, 100, 20, 110},
    {20, 105, 24, 117}, {50, 110, 60, 120}, {50, 100, 53, 110}, {53, 100, 56, 110},
    {56, 100, 60, 110}, {46, 105, 50, 117},
};
const std::vector<Rect> kLeftHolding = {
    {10, 110, 20, 120}, {10, 105, 13, 110}, {13, 105, 16, 110},
    {16, 105, 20, 110}, {20, 110, 24, 117},
};

TEST(CrewHud, HandSymbolsEmptyAndHolding) {
    CrewSim sim;
    host::Vessel* box = sim.orbiting("Box", "Fixtures/EvaToolBox", _V(-0.35, -0.3, 0.65));
    host::Vessel* crew = sim.orbiting("W3-PLT", "tarsel_leva");
    sim.world.setFocus(crew);
    sim.frames(1);

    std::vector<Rect> got = rects(host::drawHud(sim.world, *crew, paintSpec()));
    ASSERT_GE(got.size(), (size_t)kHandRects);
    EXPECT_EQ(std::vector<Rect>(got.begin(), got.begin() + kHandRects), kEmptyHands);

    sim.press(OAPI_KEY_G);
    sim.press(OAPI_KEY_1);
    ASSERT_EQ(attachedAt(*crew, "HANL"), box);
    got = rects(host::drawHud(sim.world, *crew, paintSpec()));
    ASSERT_GE(got.size(), (size_t)kHandRects);
    EXPECT_EQ(std::vector<Rect>(got.begin(), got.begin() + 5), kLeftHolding);
    EXPECT_EQ(std::vector<Rect>(got.begin() + 5, got.begin() + kHandRects),
              std::vector<Rect>(kEmptyHands.begin() + 5, kEmptyHands.end()));
}

TEST(CrewHud, PromptAndDisplayLabelTexts) {
    CrewSim sim;
    host::Vessel* crew = sim.orbiting("W3-PLT", "tarsel_leva");
    host::DrawSurface s = host::drawHud(sim.world, *crew, paintSpec());
    EXPECT_EQ(s.findText("1 <- GRAB -> 2"), nullptr);
    const host::DrawItem* label = s.findText("DISP:ATT");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->x0, 240);
    EXPECT_EQ(label->y0, 300);
    EXPECT_EQ(label->length, 8);

    sim.press(OAPI_KEY_G);
    s = host::drawHud(sim.world, *crew, paintSpec());
    const host::DrawItem* prompt = s.findText("1 <- GRAB -> 2");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->x0, 10);
    EXPECT_EQ(prompt->y0, 135);
    EXPECT_EQ(prompt->length, 14);

    // Ctrl+1 hides the display; hands and prompt stay.
    sim.press(OAPI_KEY_1, {OAPI_KEY_LCONTROL});
    s = host::drawHud(sim.world, *crew, paintSpec());
    EXPECT_EQ(s.findText("DISP:ATT"), nullptr);
    EXPECT_NE(s.findText("1 <- GRAB -> 2"), nullptr);
    EXPECT_EQ(rects(s).size(), (size_t)kHandRects);
    sim.press(OAPI_KEY_1, {OAPI_KEY_RCONTROL});
    EXPECT_NE(host::drawHud(sim.world, *crew, paintSpec()).findText("DISP:ATT"), nullptr);
}

// Marks of points of one body 5 m around the crew member floating at the
// origin, looking along +z with +y up.
struct MarkCase {
    const char* title;
    VECTOR3 point; // relative to the crew member
    const char* id;
    int dx, dy; // expected mark centre relative to (CX, CY); dy sign only when 'above'
    bool doubled;
};

TEST(CrewHud, AttachmentMarksWhereThePointsAre) {
    const double tan10 = std::tan(10.0 * kDeg);
    const MarkCase cases[] = {
        {"straight ahead", {{0, 0, 5}}, "X", 0, 0, false},
        {"10 degrees right", {{5 * tan10, 0, 5}}, "X", (int)(10.0 * 12.34), 0, false},
        {"10 degrees up", {{0, 5 * tan10, 5}}, "X", 0, -(int)(10.0 * 12.34), false},
        {"HANDLE doubled", {{0, 0, 5}}, "HANDLE", 0, 0, true},
        {"hanl doubled", {{0, 0, 5}}, "hanl", 0, 0, true},
        {"GRIP single", {{0, 0, 5}}, "GRIP", 0, 0, false},
    };
    const int ms = 21;
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.title);
        CrewSim sim;
        host::Vessel* body = sim.orbiting("Tool", "Fixtures/EvaPlainBody", _V(0, 0, 5));
        body->iface->SetEmptyMass(20);
        body->iface->CreateAttachment(true, c.point - _V(0, 0, 5), _V(0, 1, 0), _V(0, 0, 1), c.id);
        host::Vessel* crew = sim.orbiting("W3-PLT", "tarsel_leva");
        std::vector<Rect> got = rects(host::drawHud(sim.world, *crew, paintSpec()));
        got.erase(got.begin(), got.begin() + kHandRects);
        const int px = 400 + c.dx, py = 300 + c.dy;
        std::vector<Rect> want = {{px - ms, py - ms, px + ms, py + ms}};
        if (c.doubled) want.push_back({px - ms - 2, py - ms - 2, px + ms + 2, py + ms + 2});
        EXPECT_EQ(got, want);
    }
}

// The display angle in degrees of a point offset `across` from the line of
// sight at a distance `along` (azimuth or elevation).
double displayAngle(double across, double along) {
    return std::atan2(across, along) * 180.0 / 3.14159265358979;
}

// Every mark whose coordinates are finite and fit an int is drawn, on the
// screen or off it; the others are skipped, so that no NaN and no value out of
// an int's range is converted. Points lie relative to a body 5 m ahead of or
// behind the crew member; a scale of 0 keeps the usual one.
TEST(CrewHud, EveryMarkWithFiniteCoordinatesIsDrawnOnOrOffTheScreen) {
    const double tan10 = std::tan(10.0 * kDeg);
    const double up10 = displayAngle(5 * tan10, 5);
    // Scales that put a mark 10 degrees up at py = INT_MIN + 22 or + 20: a
    // plain mark reaches 21 pixels above its centre, a HANDLE mark 23.
    const double fits = (2147483648.0 - 22 + 300 + 0.5) / up10;
    const double beyond = (2147483648.0 - 20 + 300 + 0.5) / up10;
    const int top = std::numeric_limits<int>::min() + 22;
    const struct {
        const char* title;
        VECTOR3 point;
        double bodyZ;
        const char* id;
        double scale;
        bool drawn;
        int px, py; // mark centre when drawn
    } cases[] = {
        {"behind: azimuth and elevation near 180 degrees, far outside the HUD",
         {{0.5, 0.5, 0}},
         -5,
         "X",
         0,
         true,
         400 + (int)(displayAngle(0.5, -5) * 12.34),
         300 - (int)(displayAngle(0.5, -5) * 12.34)},
        {"ahead, 30 degrees right: partly on the screen",
         {{5 * std::tan(30 * kDeg), 0, 0}},
         5,
         "X",
         0,
         true,
         400 + (int)(30.0 * 12.34),
         300},
        {"ahead, 40 degrees right: off the screen",
         {{5 * std::tan(40 * kDeg), 0, 0}},
         5,
         "HANDLE",
         0,
         true,
         400 + (int)(40.0 * 12.34),
         300},
        {"10 degrees up, the mark's top edge at INT_MIN + 1",
         {{0, 5 * tan10, 0}},
         5,
         "X",
         fits,
         true,
         400,
         top},
        {"the same for a HANDLE, whose outer frame would pass INT_MIN",
         {{0, 5 * tan10, 0}},
         5,
         "HANDLE",
         fits,
         false,
         0,
         0},
        {"10 degrees up, 2 pixels further", {{0, 5 * tan10, 0}}, 5, "X", beyond, false, 0, 0},
        {"straight ahead at a scale of 1e300", {{0, 0, 0}}, 5, "X", 1e300, true, 400, 300},
        {"10 degrees right at a scale of 1e300", {{5 * tan10, 0, 0}}, 5, "X", 1e300, false, 0, 0},
        {"1.7e308 m to the right: azimuth 90 degrees",
         {{1.7e308, 0, 0}},
         5,
         "X",
         0,
         true,
         400 + (int)(displayAngle(1.7e308, 5) * 12.34),
         300},
        {"at NaN", {{std::nan(""), 0, 0}}, 5, "X", 0, false, 0, 0},
    };
    const int ms = 21;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        CrewSim sim;
        host::Vessel* body = sim.orbiting("Tool", "Fixtures/EvaPlainBody", _V(0, 0, c.bodyZ));
        body->iface->SetEmptyMass(20);
        body->iface->CreateAttachment(true, c.point, _V(0, 1, 0), _V(0, 0, 1), c.id);
        host::Vessel* crew = sim.orbiting("W3-PLT", "tarsel_leva");
        HUDPAINTSPEC hps = paintSpec();
        if (c.scale != 0) hps.Scale = c.scale;
        std::vector<Rect> got = rects(host::drawHud(sim.world, *crew, hps));
        ASSERT_GE(got.size(), (size_t)kHandRects);
        got.erase(got.begin(), got.begin() + kHandRects);
        std::vector<Rect> want;
        if (c.drawn) {
            want.push_back({c.px - ms, c.py - ms, c.px + ms, c.py + ms});
            if (std::string(c.id) == "HANDLE")
                want.push_back({c.px - ms - 2, c.py - ms - 2, c.px + ms + 2, c.py + ms + 2});
        }
        EXPECT_EQ(got, want);
    }
}

// Which vessels are shown: within 25 m beyond their radius; while landed
// only those of 50 kg or less.
struct RangeCase {
    const char* title;
    bool landed;
    double mass;
    double distance; // m from the crew member to the body's centre
    bool shown;
};

TEST(CrewHud, WhichVesselsAreMarked) {
    const RangeCase cases[] = {
        {"in flight, 20 kg", false, 20, 10, true},
        {"in flight, 2000 kg", false, 2000, 10, true},
        {"in flight, beyond radius + 25 m", false, 20, 27.5, false},
        {"in flight, just inside radius + 25 m", false, 20, 26.5, true},
        {"landed, 20 kg", true, 20, 10, true},
        {"landed, 50 kg", true, 50, 10, true},
        {"landed, 2000 kg", true, 2000, 10, false},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.title);
        CrewSim sim;
        host::Vessel* body;
        host::Vessel* crew;
        if (c.landed) {
            const double dLat = c.distance / kRadius / kDeg;
            body = sim.landed("Body", "Fixtures/EvaPlainBody", 10.0, 20.0 + dLat, 0);
            crew = sim.landed("W3-PLT", "tarsel_leva", 10.0, 20.0, 0);
        } else {
            body = sim.orbiting("Body", "Fixtures/EvaPlainBody", _V(0, 0, c.distance));
            crew = sim.orbiting("W3-PLT", "tarsel_leva");
        }
        body->iface->SetEmptyMass(c.mass);
        body->iface->CreateAttachment(true, _V(0, 0, 0), _V(0, 1, 0), _V(0, 0, 1), "X");
        sim.frames(1);
        ASSERT_EQ(crew->flightStatus(), c.landed ? 1 : 0);
        const size_t marks =
            rects(host::drawHud(sim.world, *crew, paintSpec())).size() - kHandRects;
        EXPECT_EQ(marks, c.shown ? 1u : 0u);
    }
}

TEST(CrewHud, ScenarioFixturesLandedAndInFlight) {
    // In flight: the seat box (one frame), the tool box and the crate (HANDLE:
    // two frames each). Landed: only the 30 kg tool box.
    const struct {
        const char* scenario;
        size_t marks;
    } cases[] = {{"EvaGrabOrbit.scn", 5}, {"EvaGrabLanded.scn", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        CrewSim sim;
        sim.loadScenario(c.scenario);
        host::Vessel* crew = sim.find("W3-PLT");
        ASSERT_NE(crew, nullptr);
        sim.frames(1);
        EXPECT_EQ(rects(host::drawHud(sim.world, *crew, paintSpec())).size() - kHandRects, c.marks);
    }
}

} // namespace
