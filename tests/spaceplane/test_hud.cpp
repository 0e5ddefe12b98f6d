// The spaceplane's head-up display as the host records it: item positions,
// the centre test, blinking, and the readouts' rounding and cutting.
#include "test_flight_fixture.h"

#include <cstdio>

#include "host/draw/hud.h"
#include "host/draw/recording_sketchpad.h"
#include "host/draw/standard_hud.h"

using namespace sptest;

namespace {

using Kind = host::DrawItem::Kind;

// Fields not set here are zero, because the record is value-initialised. The screen is fixed at
// 800 by 600, so the expected coordinates and centre limits in the tests below hold for that size
// only.
HUDPAINTSPEC paint(int markersize = 20, int cx = 400, int cy = 300) {
    HUDPAINTSPEC h{};
    h.W = 800;
    h.H = 600;
    h.CX = cx;
    h.CY = cy;
    h.Scale = 10;
    h.Markersize = markersize;
    return h;
}

// What the spaceplane draws over the standard display: the items after those
// the standard display alone draws for the same vessel and paint record.
host::DrawSurface moduleItems(host::World& w, host::Vessel& v, const HUDPAINTSPEC& h) {
    // The module's items are found by position in the list, not by content. This relies on the
    // full display recording the standard items first, and on the standard display giving the same
    // number of items when drawn alone with the same HUD mode and paint record.
    const host::DrawSurface all = host::drawHud(w, v, h);
    host::DrawSurface standard;
    host::RecordingSketchpad skp(standard);
    host::drawStandardHud(v, w.hudMode(), h, skp);
    host::DrawSurface own;
    // If the full display has no more items than the standard one, the loop does not run and the
    // result is an empty surface.
    for (size_t i = standard.items().size(); i < all.items().size(); ++i) {
        const host::DrawItem& d = all.items()[i];
        switch (d.kind) {
        case Kind::Text:
            // The recorded length goes along with the text, so the tests can check the character
            // count as well as the string.
            own.text(d.x0, d.y0, d.text.c_str(), d.length);
            break;
        case Kind::Line:
            own.line(d.x0, d.y0, d.x1, d.y1);
            break;
        case Kind::Rectangle:
            own.rectangle(d.x0, d.y0, d.x1, d.y1);
            break;
        case Kind::Ellipse:
            own.ellipse(d.x0, d.y0, d.x1, d.y1);
            break;
        }
    }
    return own;
}

struct Rect {
    int x0, y0, x1, y1;
};

// The corners must match exactly and in the order they were drawn; the same rectangle or line
// given from its opposite corner does not count.
bool hasShape(const host::DrawSurface& s, Kind kind, const Rect& r) {
    for (const host::DrawItem& i : s.itemsOf(kind))
        if (i.x0 == r.x0 && i.y0 == r.y0 && i.x1 == r.x1 && i.y1 == r.y1) return true;
    return false;
}

// The text item whose text begins with the prefix, or null.
const host::DrawItem* textStarting(const host::DrawSurface& s, const std::string& prefix) {
    // The first match in drawing order wins. A text shorter than the prefix simply does not match.
    // The pointer refers to an item inside the surface, so the surface must outlive it.
    for (const host::DrawItem& i : s.items())
        if (i.kind == Kind::Text && i.text.compare(0, prefix.size(), prefix) == 0) return &i;
    return nullptr;
}

// Text items drawn at a point.
const host::DrawItem* textAt(const host::DrawSurface& s, int x, int y) {
    // Both coordinates must match exactly. As with textStarting, the result points into the
    // surface, which is why callers that keep it hold the surface in a named variable rather than
    // a temporary.
    for (const host::DrawItem& i : s.items())
        if (i.kind == Kind::Text && i.x0 == x && i.y0 == y) return &i;
    return nullptr;
}

class HudTest : public ::testing::Test {
  protected:
    // The fatal assertion comes first because q is derived from v, and a fatal failure in SetUp
    // keeps the test body from running.
    void SetUp() override {
        v = sim.create("Q1", "Quorvel");
        ASSERT_NE(v, nullptr);
        q = quorvelOf(v);
    }
    // Every status item at rest open or extended.
    void allOpen() {
        // In these tests the states 2 and 3 are the moving ones, so state 1 with position 1.0
        // gives steady items. The brakes also need the command set: fully out but commanded off,
        // their label would blink.
        q->gearState = q->doorsState = q->hatchState = q->brakesState = 1;
        q->gearPos = q->doorsPos = q->hatchPos = q->brakesPos = 1.0;
        q->brakesOn = true;
    }
    host::DrawSurface draw(const HUDPAINTSPEC& h) { return moduleItems(sim.world, *v, h); }
    Sim sim;
    host::Vessel* v = nullptr;
    Quorvel* q = nullptr;
};

TEST_F(HudTest, ItemsSitWhereTheMarkerSizeAndCentrePutThem) {
    placeAbove(v, 500.0, 100.0); // in the air and near the ground: every readout
    allOpen();
    // One set of expected coordinates serves both marker sizes. Integer halving gives this, since
    // 20 / 2 and 21 / 2 are both 10; scaling by the full size would move the items for 21.
    for (int markersize : {20, 21}) {
        SCOPED_TRACE(markersize);
        const host::DrawSurface s = draw(paint(markersize));
        // Relative to the centre (400, 300) this box spans -5 to +5 across and -50 to -40 down.
        // The next two mirror each other at 20 to 30 either side.
        EXPECT_TRUE(hasShape(s, Kind::Rectangle, {395, 250, 405, 260}));
        EXPECT_TRUE(hasShape(s, Kind::Rectangle, {370, 280, 380, 290}));
        EXPECT_TRUE(hasShape(s, Kind::Rectangle, {420, 280, 430, 290}));
        EXPECT_EQ(s.itemsOf(Kind::Rectangle).size(), 3u);

        // The segments are listed in drawing order, because they are compared index by index. Each
        // starts where the one before ended, and the arc is symmetric about x = 400, with its
        // lowest point at y = 235.
        const Rect arc[] = {{360, 215, 370, 225}, {370, 225, 380, 230}, {380, 230, 390, 233},
                            {390, 233, 400, 235}, {400, 235, 410, 233}, {410, 233, 420, 230},
                            {420, 230, 430, 225}, {430, 225, 440, 215}};
        const std::vector<host::DrawItem> lines = s.itemsOf(Kind::Line);
        // This must be fatal, since the loop below indexes eight lines.
        ASSERT_EQ(lines.size(), 8u);
        for (int i = 0; i < 8; ++i) {
            const host::DrawItem& l = lines[i];
            EXPECT_EQ(l.x0, arc[i].x0) << i;
            EXPECT_EQ(l.y0, arc[i].y0) << i;
            EXPECT_EQ(l.x1, arc[i].x1) << i;
            EXPECT_EQ(l.y1, arc[i].y1) << i;
        }

        struct Label {
            const char* text;
            int x, y;
        } labels[] = {{"BAY", 390, 220}, {"BRAKES", 310, 312}, {"DOOR", 450, 312}};
        for (const Label& l : labels) {
            const host::DrawItem* t = s.findText(l.text);
            ASSERT_NE(t, nullptr) << l.text;
            EXPECT_EQ(t->x0, l.x);
            EXPECT_EQ(t->y0, l.y);
            EXPECT_EQ(t->length, static_cast<int>(std::strlen(l.text)));
        }
        // The readouts sit 200 left and 120 right of the centre, 10 above and 10 below it. Each
        // lookup is asserted before it is dereferenced.
        ASSERT_NE(textAt(s, 200, 290), nullptr); // equivalent airspeed
        EXPECT_NE(textAt(s, 200, 290)->text.find("KEAS"), std::string::npos);
        ASSERT_NE(textAt(s, 520, 290), nullptr); // altitude
        EXPECT_EQ(textAt(s, 520, 290)->text.back(), ' ');
        ASSERT_NE(textAt(s, 520, 310), nullptr); // radar altitude
        EXPECT_EQ(textAt(s, 520, 310)->text.back(), 'R');
        ASSERT_NE(textAt(s, 200, 310), nullptr); // load factor
        EXPECT_EQ(textAt(s, 200, 310)->text.back(), 'G');
    }
}

TEST_F(HudTest, ACentreFarOutsideHidesTheStatusItemsButNotTheReadouts) {
    placeAbove(v, 500.0, 100.0);
    allOpen();
    struct Case {
        int cx, cy;
        // The cases bracket each limit by one pixel. With the 800 by 600 screen the status items
        // show for a centre x from -30 to 829 and a centre y from 10 to 649.
        bool status;
    } cases[] = {{400, 300, true},  {-30, 300, true},   {-31, 300, false}, {829, 300, true},
                 {830, 300, false}, {400, 10, true},    {400, 9, false},   {400, 649, true},
                 {400, 650, false}, {-500, -500, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cx) + "," + std::to_string(c.cy));
        const host::DrawSurface s = draw(paint(20, c.cx, c.cy));
        EXPECT_EQ(s.itemsOf(Kind::Rectangle).size(), c.status ? 3u : 0u);
        EXPECT_EQ(s.itemsOf(Kind::Line).size(), c.status ? 8u : 0u);
        EXPECT_EQ(s.findText("BRAKES") != nullptr, c.status);
        EXPECT_EQ(s.findText("DOOR") != nullptr, c.status);
        EXPECT_EQ(s.findText("BAY") != nullptr, c.status);
        EXPECT_NE(textStarting(s, "  "), nullptr);
        // Four readouts remain in each case, even with the centre at (-500, -500); the three
        // status labels make it seven.
        EXPECT_EQ(s.itemsOf(Kind::Text).size(), c.status ? 7u : 4u);
    }
}

TEST_F(HudTest, MovingPartsBlinkAtOneAndTwoHertz) {
    Sim fine(true, 0.05);
    host::Vessel* w = fine.create("Q1", "Quorvel");
    Quorvel* p = quorvelOf(w);
    for (int frame = 0; frame < 50; ++frame) {
        fine.frames(1);
        const double t = fine.world.simTime();
        SCOPED_TRACE(t);
        // The states are written again after each step, so every draw sees parts in motion
        // whatever the step did to them.
        p->gearState = 3;
        p->doorsState = 2;
        p->hatchState = 3;
        p->brakesOn = true;
        p->brakesPos = 0.5;
        const host::DrawSurface s = moduleItems(fine.world, *w, paint());
        // Expected visibility comes from the same clock value the display reads, so frames on a
        // boundary agree. At t = 0.3 the boxes, arc and DOOR show but BRAKES does not; at t = 0.6
        // it is the other way round.
        const bool firstHalfSecond = std::fmod(t, 1.0) < 0.5;
        const bool firstQuarterOfHalf = std::fmod(t, 0.5) < 0.25;
        EXPECT_EQ(s.itemsOf(Kind::Rectangle).size(), firstHalfSecond ? 3u : 0u);
        EXPECT_EQ(s.itemsOf(Kind::Line).size(), firstHalfSecond ? 8u : 0u);
        EXPECT_EQ(s.findText("DOOR") != nullptr, firstHalfSecond);
        EXPECT_EQ(s.findText("BRAKES") != nullptr, firstQuarterOfHalf);
    }
}

TEST_F(HudTest, BrakeLabelFollowsCommandAndPosition) {
    struct Case {
        bool on;
        double pos;
        // The label is absent when off and fully in, steady when on and fully out, and blinks for
        // every other pairing here, including a brake at rest that has not yet followed its
        // command.
        int show; // 0 never, 1 steady, 2 blinking at 2 Hz
    } cases[] = {{false, 0.0, 0}, {true, 1.0, 1},  {true, 0.0, 2},
                 {true, 0.5, 2},  {false, 0.5, 2}, {false, 1.0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.on) + " " + std::to_string(c.pos));
        // A new simulation for each case restarts the clock, so the two samples fall at 0.1 s and
        // 0.3 s. Shown at both means steady, shown only at the first means blinking.
        Sim fine(true, 0.1);
        host::Vessel* w = fine.create("Q1", "Quorvel");
        Quorvel* p = quorvelOf(w);
        fine.frames(1); // t 0.1: in the first quarter of the half second
        p->brakesOn = c.on;
        p->brakesPos = c.pos;
        EXPECT_EQ(moduleItems(fine.world, *w, paint()).findText("BRAKES") != nullptr, c.show != 0);
        fine.frames(2); // t 0.3: in the second quarter
        p->brakesOn = c.on;
        p->brakesPos = c.pos;
        EXPECT_EQ(moduleItems(fine.world, *w, paint()).findText("BRAKES") != nullptr, c.show == 1);
    }
}

// Pressure altitude in feet as the display works it out.
double pressureFeet(double p) {
    // A pressure of 101400 gives 0 feet, lower pressure gives positive feet and higher pressure
    // negative.
    return (1.0 - std::pow(p / 101400.0, 0.190263)) * 145440.68806089176;
}

// Geometric altitude at which the display shows a pressure altitude of feet.
double altitudeForPressureFeet(double feet) {
    // This inverts pressureFeet, so its constants must stay equal to the ones there. Feet must
    // stay below 145440.688, or the power is taken of a negative number.
    return altitudeForPressure(101400.0 *
                               std::pow(1.0 - feet / 145440.68806089176, 1.0 / 0.190263));
}

TEST_F(HudTest, AltitudeIsShownInWholeFiftiesCutTowardsZero) {
    struct Case {
        double feet;   // pressure altitude to stand at (0: use altitude)
        double metres; // geometric altitude when feet is 0
        // Cutting to fifties goes towards zero: 12349.5 / 50 = 246.99 gives 12300, -30 gives 0 and
        // -75 gives -50, where rounding down would give -50 and -100. In the metre cases 50000 m
        // is 164042 ft, shown as 164000.
        const char* text;
    } cases[] = {
        {12349.5, 0, " 12300'  "}, {-30.0, 0, "     0'  "},    {-75.0, 0, "   -50'  "},
        {0, 50000.0, "164000' I"}, {0, 120000.0, "393700' I"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const double alt = c.feet != 0 ? altitudeForPressureFeet(c.feet) : c.metres;
        placeAbove(v, alt, 100.0);
        if (c.feet != 0) {
            const double shown = pressureFeet(v->iface->GetAtmPressure());
            // The tolerance keeps the first case valid: 12349.5 + 0.4 is still below 12350, where
            // the readout would change.
            ASSERT_NEAR(shown, c.feet, 0.4);
        }
        const host::DrawSurface drawn = draw(paint());
        const host::DrawItem* t = textAt(drawn, 520, 290);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->text, c.text);
        EXPECT_EQ(t->length, 9);
    }
}

TEST_F(HudTest, RadarAltitudeOnlyBelow762Metres) {
    struct Case {
        double metres;
        // The limit of 762 m equals 2500 ft; the cases stand a metre to either side of it.
        bool shown;
    } cases[] = {{2.0, true}, {500.0, true}, {761.0, true}, {763.0, false}, {5000.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metres);
        placeAbove(v, c.metres, 100.0);
        const host::DrawSurface drawn = draw(paint());
        const host::DrawItem* t = textAt(drawn, 520, 310);
        ASSERT_EQ(t != nullptr, c.shown);
        if (!t) continue;
        char expected[32];
        // The height is measured from 1.35 m below the vessel's reference point and cut to whole
        // feet: at 2.0 m, 0.65 m remains, which is 2.13 ft and reads 2.
        std::snprintf(expected, sizeof expected, "%6dR",
                      static_cast<int>((v->iface->GetAltitude() - 1.35) / 0.3048));
        EXPECT_EQ(t->text, expected);
    }
}

TEST_F(HudTest, EquivalentAirspeedIsCutToElevenCharactersAndLeftOutInVacuum) {
    struct Case {
        double metres, speed;
    } cases[] = {{500.0, 100.0}, {100.0, 400000.0}, {10000.0, 300.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        placeAbove(v, c.metres, c.speed);
        const double p = v->iface->GetAtmPressure();
        // The pressure must not be zero here, as it is a divisor; the airless case is therefore
        // checked apart, by the readout being absent. With no dynamic pressure the term is 0 and
        // so is the speed.
        const double t = std::pow(v->iface->GetDynPressure() / p + 1.0, 2.0 / 7.0) - 1.0;
        char full[64];
        std::snprintf(full, sizeof full, "%6.1f KEAS", std::sqrt(p * 5 / 101400 * t) * 661.48);
        const host::DrawSurface drawn = draw(paint());
        const host::DrawItem* item = textAt(drawn, 200, 290);
        ASSERT_NE(item, nullptr);
        // Up to 9999.9 the number takes six characters and the whole text exactly eleven. From
        // 10000.0 it takes seven, so the twelfth character, the final S, is dropped.
        EXPECT_EQ(item->text, std::string(full).substr(0, 11));
        EXPECT_EQ(item->length, 11);
    }
    // 400 km/s near the ground is beyond 10000 KEAS: the unit loses its end.
    placeAbove(v, 100.0, 400000.0);
    const host::DrawSurface drawnFast = draw(paint());
    const host::DrawItem* fast = textAt(drawnFast, 200, 290);
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(fast->text.substr(fast->text.size() - 4), " KEA");

    placeAbove(v, 1100000.0, 7300.0); // above the atmosphere
    const host::DrawSurface vacuum = draw(paint());
    EXPECT_EQ(textAt(vacuum, 200, 290), nullptr);
}

TEST_F(HudTest, LoadFactorIsTheNonGravitationalForceInG) {
    placeAbove(v, 10000.0, 250.0, 0.0, 5.0);
    // The step lets the forces be worked out for the new flight state. No further step follows
    // before the drawing, so the readout and the expected value rest on the same forces.
    sim.frames(1);
    VECTOR3 f, g;
    v->iface->GetForceVector(f);
    v->iface->GetWeightVector(g);
    char expected[32];
    // Taking the weight from the total force leaves what the crew would feel; a remainder equal to
    // mass times 9.81 reads 1.00 G.
    std::snprintf(expected, sizeof expected, "  %.2f G",
                  length(f - g) / (v->iface->GetMass() * 9.81));
    const host::DrawSurface drawn = draw(paint());
    const host::DrawItem* t = textAt(drawn, 200, 310);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, expected);
    EXPECT_EQ(t->length, static_cast<int>(std::strlen(expected)));
}

} // namespace
