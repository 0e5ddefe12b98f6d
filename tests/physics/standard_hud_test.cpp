// The standard head-up display the base classes draw: the compass ribbon,
// the pitch ladder, the flight path marker, the speed and altitude readouts,
// orbit mode's prograde marker and pointer, docking mode's box, and the keys
// that switch the modes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/draw/hud.h"
#include "test_util.h"
#include "world_fixture.h"

namespace {

using Kind = host::DrawItem::Kind;
const HUDPAINTSPEC kPaint{800, 600, 400, 300, 10.0, 20};
constexpr double kCharWidth = 8.0, kTextHeight = 14.0; // the HUD font's cell

class StandardHud : public PhysicsWorld {
  protected:
    // A vessel at an altitude over longitude 0 on the equator, turned to a
    // heading, pitch and bank (degrees), moving at vel (global).
    host::Vessel* flying(double alt, double hdg, double pitch, double bank,
                         const VECTOR3& vel = _V(0, 0, 0)) {
        const VECTOR3 pos = _V(kRadius + alt, 0, 0);
        host::Vessel* v = make("V", pos, vel);
        v->rot = attitudeAt(pos, hdg * RAD, pitch * RAD, bank * RAD);
        world->setFocus(v);
        return v;
    }
    host::DrawSurface hud(host::Vessel* v) { return host::drawHud(*world, *v, kPaint); }
};

// The centre of a text item, as the HUD font draws it.
double textCentreX(const host::DrawItem& t) {
    return t.x0 + 0.5 * kCharWidth * t.text.size();
}
double textCentreY(const host::DrawItem& t) {
    return t.y0 + 0.5 * kTextHeight;
}

const host::DrawItem* textWith(const host::DrawSurface& s, const std::string& text, double maxY) {
    for (const host::DrawItem& i : s.items())
        if (i.kind == Kind::Text && i.text == text && i.y0 <= maxY) return &i;
    return nullptr;
}

// The centres of the circles of a given radius.
std::vector<std::pair<double, double>> circles(const host::DrawSurface& s, int radius) {
    std::vector<std::pair<double, double>> out;
    for (const host::DrawItem& e : s.itemsOf(Kind::Ellipse))
        if (e.x1 - e.x0 == 2 * radius) out.push_back({0.5 * (e.x0 + e.x1), 0.5 * (e.y0 + e.y1)});
    return out;
}

// The ladder's zero line: its two long halves.
std::vector<host::DrawItem> zeroLine(const host::DrawSurface& s) {
    std::vector<host::DrawItem> out;
    for (const host::DrawItem& l : s.itemsOf(Kind::Line))
        if (std::hypot(l.x1 - l.x0, l.y1 - l.y0) > 0.2 * kPaint.W) out.push_back(l);
    return out;
}

} // namespace

TEST_F(StandardHud, TheCompassRibbonShowsTheHeading) {
    struct Case {
        double heading;
        const char* label;
        double x; // where the label's centre lies
    };
    const Case cases[] = {
        {0.0, "000", 400},  {0.0, "010", 500},   {0.0, "350", 300},   {90.0, "090", 400},
        {90.0, "080", 300}, {359.0, "000", 410}, {359.0, "350", 310},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.heading) + " " + c.label);
        fresh();
        const host::DrawSurface s = hud(flying(10000.0, c.heading, 0.0, 0.0));
        ASSERT_NE(s.findText("SRFCE EARTH"), nullptr);
        const host::DrawItem* t = textWith(s, c.label, 40.0);
        ASSERT_NE(t, nullptr);
        EXPECT_NEAR(textCentreX(*t), c.x, 1.0);
    }
}

TEST_F(StandardHud, TheLadderMovesWithPitchAndTurnsWithBank) {
    struct Case {
        double pitch, bank;
        const char* rung;
        double y; // the rung's label row
        double slope;
    };
    const Case cases[] = {
        {30.0, 0.0, "30", 300, 0.0},   {30.0, 0.0, "20", 400, 0.0}, {-30.0, 0.0, "-30", 300, 0.0},
        {-30.0, 0.0, "-20", 200, 0.0}, {0.0, 45.0, "10", -1, 1.0},  {0.0, -45.0, "10", -1, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rung) + " at pitch " + std::to_string(c.pitch) + ", bank " +
                     std::to_string(c.bank));
        fresh();
        const host::DrawSurface s = hud(flying(10000.0, 0.0, c.pitch, c.bank));
        if (c.y >= 0) {
            const host::DrawItem* t = textWith(s, c.rung, 1000.0);
            ASSERT_NE(t, nullptr);
            EXPECT_NEAR(textCentreY(*t), c.y, 1.0);
            continue;
        }
        // Banked, the zero line runs through the centre at the bank angle:
        // left wing down turns the view clockwise (right side lower).
        const std::vector<host::DrawItem> zero = zeroLine(s);
        ASSERT_EQ(zero.size(), 2u);
        for (const host::DrawItem& l : zero) {
            EXPECT_NEAR(double(l.y1 - l.y0) / (l.x1 - l.x0), c.slope, 0.02);
            const double t = double(kPaint.CX - l.x0) / (l.x1 - l.x0);
            EXPECT_NEAR(l.y0 + t * (l.y1 - l.y0), kPaint.CY, 1.5);
        }
    }
}

TEST_F(StandardHud, TheFlightPathMarkerShowsTheAngleOfAttack) {
    for (double aoa : {0.0, 5.0, -3.0}) {
        SCOPED_TRACE(aoa);
        fresh();
        const VECTOR3 pos = _V(kRadius + 10000.0, 0, 0);
        const MATRIX3 rot = attitudeAt(pos, 0.0, 0.0, 0.0);
        const VECTOR3 vel = mul(rot, _V(0, -std::sin(aoa * RAD), std::cos(aoa * RAD))) * 200.0;
        const host::DrawSurface s = hud(flying(10000.0, 0.0, 0.0, 0.0, vel));
        const auto marks = circles(s, 10);
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_NEAR(marks[0].first, kPaint.CX, 1.0);
        EXPECT_NEAR(marks[0].second, kPaint.CY + aoa * kPaint.Scale, 1.0);
    }
}

TEST_F(StandardHud, SpeedAndAltitudeReadouts) {
    struct Case {
        double alt;
        const char* speed; // the speed text's start
        bool radar;
    };
    const Case cases[] = {
        {10000.0, "TAS 250", false}, // dense air: true airspeed
        {500.0, "TAS 250", true},    // near the ground: radar altitude
        {300000.0, "GS ", false},    // vacuum: ground speed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alt);
        fresh();
        const host::DrawSurface s = hud(flying(c.alt, 0.0, 0.0, 0.0, _V(0, 250, 0)));
        bool speed = false;
        for (const host::DrawItem& t : s.itemsOf(Kind::Text))
            speed = speed || t.text.rfind(c.speed, 0) == 0;
        EXPECT_TRUE(speed);
        const std::string alt = "ALT " + std::to_string((int)c.alt);
        EXPECT_NE(s.findText(alt), nullptr);
        EXPECT_EQ(s.findText("R") != nullptr, c.radar);
    }
}

TEST_F(StandardHud, OrbitModeShowsProgradeOrPointsToIt) {
    const double r = kRadius + 400000.0;
    const VECTOR3 vel = _V(0, std::sqrt(world->planet().mu / r), 0);
    struct Case {
        const char* what;
        double heading; // 0: nose along the velocity (north), 180: against it
        bool prograde, pointer;
    };
    const Case cases[] = {{"facing prograde", 0.0, true, false},
                          {"facing retrograde", 180.0, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        host::Vessel* v = flying(400000.0, c.heading, 0.0, 0.0, vel);
        world->setHudMode(HUD_ORBIT);
        const host::DrawSurface s = hud(v);
        ASSERT_NE(s.findText("ORBIT EARTH"), nullptr);
        // The prograde marker is the circle with the cross, the retrograde
        // marker the one with the dot (a small circle at its centre).
        const auto big = circles(s, 10), dots = circles(s, 2);
        const bool centred = !big.empty() && std::fabs(big[0].first - kPaint.CX) < 1.0 &&
                             std::fabs(big[0].second - kPaint.CY) < 1.0;
        EXPECT_TRUE(centred);
        EXPECT_EQ(dots.empty(), c.prograde) << "the retrograde marker's dot";
        EXPECT_EQ(s.findText("PG") != nullptr, c.pointer);
    }
}

TEST_F(StandardHud, DockingModeBoxesTheTargetWithItsRange) {
    const VECTOR3 pos = _V(kRadius + 400000.0, 0, 0);
    host::Vessel* v = flying(400000.0, 0.0, 0.0, 0.0);
    const VECTOR3 ahead = mul(v->rot, _V(0, 0, 1));
    host::Vessel* t = make("Target", pos + ahead * 100.0, _V(0, 0, 0));
    make("Far", pos - ahead * 500.0, _V(0, 0, 0));
    v->vel = ahead * 0.5; // closing at 0.5 m/s
    world->setHudMode(HUD_DOCKING);
    host::DrawSurface s = hud(v);
    EXPECT_NE(s.findText("DOCK Target"), nullptr) << "the nearest other vessel";
    ASSERT_EQ(s.itemsOf(Kind::Rectangle).size(), 1u);
    const host::DrawItem box = s.itemsOf(Kind::Rectangle)[0];
    EXPECT_NEAR(0.5 * (box.x0 + box.x1), kPaint.CX, 1.0);
    EXPECT_NEAR(0.5 * (box.y0 + box.y1), kPaint.CY, 1.0);
    EXPECT_NE(s.findText("100.0 m"), nullptr);
    EXPECT_NE(s.findText("0.50"), nullptr);
    EXPECT_EQ(s.findText("-0.50"), nullptr) << "the opening marker lies behind";
    // Targeted by name, a vessel behind gets a pointer instead of a box.
    world->setHudTarget("Far");
    s = hud(v);
    EXPECT_NE(s.findText("DOCK Far"), nullptr);
    EXPECT_TRUE(s.itemsOf(Kind::Rectangle).empty());
    EXPECT_NE(s.findText("Far"), nullptr);
    EXPECT_NE(s.findText("0.50"), nullptr);
    (void)t;
}

namespace {

// A module that draws its own mark over the standard display and hears of
// mode changes.
class OverHud : public VESSEL3 {
  public:
    using VESSEL3::VESSEL3;
    bool clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) override {
        VESSEL3::clbkDrawHUD(mode, hps, skp);
        skp->Text(1, 1, "OWN", 3);
        return true;
    }
    void clbkHUDMode(int mode) override { modes.push_back(mode); }
    std::vector<int> modes;
};

} // namespace

TEST_F(StandardHud, KeysSwitchTheModesAndTheModuleDrawsOverTheStandardDisplay) {
    host::Vessel* v = flying(10000.0, 0.0, 0.0, 0.0);
    VESSEL* own = v->iface;
    VESSEL2* ownCallbacks = v->callbacks;
    OverHud module(own->GetHandle());
    v->iface = &module;
    v->callbacks = &module;
    auto press = [&](bool ctrl) {
        if (ctrl) world->keyDown(OAPI_KEY_LCONTROL);
        world->keyDown(OAPI_KEY_H);
        world->keyUp(OAPI_KEY_H);
        if (ctrl) world->keyUp(OAPI_KEY_LCONTROL);
    };
    struct Step {
        bool ctrl;
        int mode;
        const char* label;
    };
    const Step steps[] = {{false, HUD_ORBIT, "ORBIT EARTH"},
                          {false, HUD_DOCKING, "DOCK"},
                          {false, HUD_SURFACE, "SRFCE EARTH"},
                          {true, HUD_NONE, nullptr},
                          {true, HUD_SURFACE, "SRFCE EARTH"}};
    std::vector<int> expected;
    for (const Step& st : steps) {
        press(st.ctrl);
        expected.push_back(st.mode);
        EXPECT_EQ(oapiGetHUDMode(), st.mode);
        const host::DrawSurface s = hud(v);
        if (!st.label) {
            EXPECT_TRUE(s.items().empty()) << "off: nothing drawn";
            continue;
        }
        ASSERT_NE(s.findText(st.label), nullptr);
        // The standard items come first, the module's own last.
        EXPECT_EQ(s.items().back().text, "OWN");
        EXPECT_GT(s.items().size(), 3u);
    }
    EXPECT_EQ(module.modes, expected);
    EXPECT_TRUE(oapiSetHUDMode(HUD_ORBIT));
    EXPECT_FALSE(oapiSetHUDMode(7));
    EXPECT_EQ(oapiGetHUDMode(), HUD_ORBIT);
    v->iface = own;
    v->callbacks = ownCallbacks;
}
