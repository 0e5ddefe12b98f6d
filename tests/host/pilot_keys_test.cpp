// The keys the host handles for the focus vessel when its module leaves them,
// and the stick: pressed and held through the world as a script does.
#include <algorithm>
#include <cmath>

#include "Orbitersdk.h"
#include "host/world/vessel_records.h"
#include "host_fixture.h"

namespace {

// Plays a pilot at the keyboard and stick and compares thruster group levels, control surface
// levels, navigation modes, brakes and docking with tables of expected values. The fixture's
// pilot() equips a vessel, press() and hold() send keys to the world, and fly() steps it. Actions
// bound to a key going down show at once, while held keys and the stick take effect when a frame
// is stepped. Table tests rebuild the world for each case, so focus, stick, time acceleration and
// modes start from their defaults.
struct Level {
    THGROUP_TYPE group;
    double level;
};

// fly() turns seconds into frames with this value, so it has to match the base frame the world
// uses.
constexpr double kFrame = 0.02; // the world's base frame length

class PilotKeys : public HostTest {
  protected:
    // A plain vessel with every engine and attitude group (one thruster each,
    // at the centre so that nothing turns) and the three piloted surfaces.
    VESSEL* pilot(const char* name = "P") {
        // In a new world the first such vessel gets the focus, and with it the keys. Later ones
        // need setFocus.
        host::Vessel* v = create(name, "Plain");
        VESSEL* vi = v->iface;
        PROPELLANT_HANDLE tank = vi->GetPropellantHandleByIndex(0);
        // Main is left out of the range and hover is skipped below because the Plain class brings
        // its own.
        for (int g = THGROUP_RETRO; g <= THGROUP_ATT_BACK; ++g) {
            if (g == THGROUP_HOVER) continue;
            THRUSTER_HANDLE th = vi->CreateThruster(_V(0, 0, 0), _V(0, 0, 1), 10.0, tank, 3000.0);
            vi->CreateThrusterGroup(&th, 1, static_cast<THGROUP_TYPE>(g));
        }
        // The surfaces keep the default delay of one second for full travel, which the timings in
        // the surface tests depend on.
        for (AIRCTRL_TYPE t :
             {AIRCTRL_ELEVATOR, AIRCTRL_RUDDER, AIRCTRL_AILERON, AIRCTRL_ELEVATORTRIM})
            vi->CreateControlSurface(t, 1.0, 1.0, _V(0, 0, -5));
        return vi;
    }

    void press(const std::vector<int>& keys) {
        for (int k : keys)
            world->keyDown(k);
        // Keys go up in reverse order, so a modifier listed first stays down until the key it
        // modifies is up.
        for (auto k = keys.rbegin(); k != keys.rend(); ++k)
            world->keyUp(*k);
    }

    void hold(const std::vector<int>& keys) {
        for (int k : keys)
            world->keyDown(k);
    }

    void release(const std::vector<int>& keys) {
        for (auto k = keys.rbegin(); k != keys.rend(); ++k)
            world->keyUp(*k);
    }

    // Frames covering a span of simulation time at the present time acceleration.
    void fly(double seconds) {
        // Rounding keeps an inexact quotient from losing a frame. At time acceleration 10 a frame
        // covers 0.2 s, so 2 s take 10 frames.
        const long n = std::lround(seconds / (kFrame * world->timeAccel()));
        for (long i = 0; i < n; ++i)
            world->step();
    }

    void expectLevels(VESSEL* vi, const std::vector<Level>& levels, const char* when) {
        // The tolerance allows for levels that build up as a sum over many frames.
        for (const Level& l : levels)
            EXPECT_NEAR(vi->GetThrusterGroupLevel(l.group), l.level, 1e-9)
                << when << ", group " << l.group;
    }
};

} // namespace

// Lever keys change a level that stays after release; the full-thrust and attitude keys replace a
// level only while they are held, and the old one returns afterwards.
TEST_F(PilotKeys, HeldKeysMoveTheLeversAndOverrideTheGroupsForTheFrame) {
    using K = std::vector<int>;
    const int ctrl = OAPI_KEY_LCONTROL;
    struct Case {
        const char* name;
        K keys;         // held in this order, released in reverse
        K before;       // pressed and released first (mode keys)
        // Positive values mean pitch up, yaw right and bank right. Values are limited to -1..1,
        // and a NaN counts as 0.
        VECTOR3 stick;  // pitch, yaw, bank
        double warp;    // time acceleration while held
        double seconds; // of simulation time
        // Levels set before any key, expected after the last frame with the keys down, and
        // expected one frame after release. An empty list checks nothing.
        std::vector<Level> setup, held, after;
    };
    // Lever rates are 0.2 per second. Ctrl+SUBTRACT from main 0.1 over 1 s uses 0.1 to bring main
    // to 0 and puts the other 0.1 into retro. Keys and stick add up before the limit: pitch 0.25 -
    // 1 = -0.75 gives pitch down 0.75, and bank 0.5 + 1 is cut to 1.
    const Case cases[] = {
        {"ctrl+ADD raises main 0.2/s",
         {ctrl, OAPI_KEY_ADD},
         {},
         {},
         1,
         1.0,
         {},
         {{THGROUP_MAIN, 0.2}, {THGROUP_RETRO, 0}},
         {{THGROUP_MAIN, 0.2}}},
        {"per second of simulation time",
         {ctrl, OAPI_KEY_ADD},
         {},
         {},
         10,
         2.0,
         {},
         {{THGROUP_MAIN, 0.4}},
         {{THGROUP_MAIN, 0.4}}},
        {"ctrl+SUBTRACT goes on into retro",
         {OAPI_KEY_RCONTROL, OAPI_KEY_SUBTRACT},
         {},
         {},
         1,
         1.0,
         {{THGROUP_MAIN, 0.1}},
         {{THGROUP_MAIN, 0}, {THGROUP_RETRO, 0.1}},
         {{THGROUP_RETRO, 0.1}}},
        {"ADD: main full while held",
         {OAPI_KEY_ADD},
         {},
         {},
         1,
         0.5,
         {{THGROUP_MAIN, 0.3}},
         {{THGROUP_MAIN, 1}},
         {{THGROUP_MAIN, 0.3}}},
        {"SUBTRACT: retro full while held",
         {OAPI_KEY_SUBTRACT},
         {},
         {},
         1,
         0.5,
         {{THGROUP_MAIN, 0.3}},
         {{THGROUP_RETRO, 1}, {THGROUP_MAIN, 0.3}},
         {{THGROUP_RETRO, 0}, {THGROUP_MAIN, 0.3}}},
        {"NUMPAD0 raises hover",
         {OAPI_KEY_NUMPAD0},
         {},
         {},
         1,
         1.0,
         {},
         {{THGROUP_HOVER, 0.2}},
         {{THGROUP_HOVER, 0.2}}},
        {"DECIMAL lowers hover",
         {OAPI_KEY_DECIMAL},
         {},
         {},
         1,
         1.0,
         {{THGROUP_HOVER, 0.5}},
         {{THGROUP_HOVER, 0.3}},
         {{THGROUP_HOVER, 0.3}}},
        {"NUMPAD2 pitch up",
         {OAPI_KEY_NUMPAD2},
         {},
         {},
         1,
         0.1,
         {},
         {{THGROUP_ATT_PITCHUP, 1}, {THGROUP_ATT_PITCHDOWN, 0}, {THGROUP_ATT_UP, 0}},
         {{THGROUP_ATT_PITCHUP, 0}}},
        {"NUMPAD8 pitch down",
         {OAPI_KEY_NUMPAD8},
         {},
         {},
         1,
         0.1,
         {},
         {{THGROUP_ATT_PITCHDOWN, 1}, {THGROUP_ATT_PITCHUP, 0}},
         {{THGROUP_ATT_PITCHDOWN, 0}}},
        {"NUMPAD1 yaw left",
         {OAPI_KEY_NUMPAD1},
         {},
         {},
         1,
         0.1,
         {},
         {{THGROUP_ATT_YAWLEFT, 1}},
         {{THGROUP_ATT_YAWLEFT, 0}}},
        {"NUMPAD3 yaw right",
         {OAPI_KEY_NUMPAD3},
         {},
         {},
         1,
         0.1,
         {},
         {{THGROUP_ATT_YAWRIGHT, 1}},
         {{THGROUP_ATT_YAWRIGHT, 0}}},
        {"NUMPAD4 bank left",
         {OAPI_KEY_NUMPAD4},
         {},
         {},
         1,
         0.1,
         {},
         {{THGROUP_ATT_BANKLEFT, 1}},
         {{THGROUP_ATT_BANKLEFT, 0}}},
        {"NUMPAD6 bank right",
         {OAPI_KEY_NUMPAD6},
         {},
         {},
         1,
         0.1,
         {},
         {{THGROUP_ATT_BANKRIGHT, 1}, {THGROUP_ATT_FORWARD, 0}},
         {{THGROUP_ATT_BANKRIGHT, 0}}},
        {"ctrl: a tenth",
         {ctrl, OAPI_KEY_NUMPAD3},
         {},
         {},
         1,
         0.1,
         {},
         {{THGROUP_ATT_YAWRIGHT, 0.1}},
         {{THGROUP_ATT_YAWRIGHT, 0}}},
        {"translation NUMPAD2 up",
         {OAPI_KEY_NUMPAD2},
         {OAPI_KEY_DIVIDE},
         {},
         1,
         0.1,
         {},
         {{THGROUP_ATT_UP, 1}, {THGROUP_ATT_PITCHUP, 0}},
         {{THGROUP_ATT_UP, 0}}},
        {"translation NUMPAD8 down",
         {OAPI_KEY_NUMPAD8},
         {OAPI_KEY_DIVIDE},
         {},
         1,
         0.1,
         {},
         {{THGROUP_ATT_DOWN, 1}},
         {{THGROUP_ATT_DOWN, 0}}},
        {"translation NUMPAD1 left",
         {OAPI_KEY_NUMPAD1},
         {OAPI_KEY_DIVIDE},
         {},
         1,
         0.1,
         {},
         {{THGROUP_ATT_LEFT, 1}},
         {{THGROUP_ATT_LEFT, 0}}},
        {"translation NUMPAD3 right",
         {OAPI_KEY_NUMPAD3},
         {OAPI_KEY_DIVIDE},
         {},
         1,
         0.1,
         {},
         {{THGROUP_ATT_RIGHT, 1}},
         {{THGROUP_ATT_RIGHT, 0}}},
        {"translation NUMPAD6 forward",
         {OAPI_KEY_NUMPAD6},
         {OAPI_KEY_DIVIDE},
         {},
         1,
         0.1,
         {},
         {{THGROUP_ATT_FORWARD, 1}, {THGROUP_ATT_BANKRIGHT, 0}},
         {{THGROUP_ATT_FORWARD, 0}}},
        {"translation ctrl+NUMPAD9 back",
         {ctrl, OAPI_KEY_NUMPAD9},
         {OAPI_KEY_DIVIDE},
         {},
         1,
         0.1,
         {},
         {{THGROUP_ATT_BACK, 0.1}},
         {{THGROUP_ATT_BACK, 0}}},
        {"reaction control off",
         {OAPI_KEY_NUMPAD2},
         {ctrl, OAPI_KEY_DIVIDE},
         {},
         1,
         0.1,
         {},
         {{THGROUP_ATT_PITCHUP, 0}, {THGROUP_ATT_UP, 0}},
         {}},
        {"stick",
         {},
         {},
         _V(0.5, -0.25, 0.75),
         1,
         0.1,
         {},
         {{THGROUP_ATT_PITCHUP, 0.5}, {THGROUP_ATT_YAWLEFT, 0.25}, {THGROUP_ATT_BANKRIGHT, 0.75}},
         {}},
        {"stick beyond its range",
         {},
         {},
         _V(3, NAN, -2),
         1,
         0.1,
         {},
         {{THGROUP_ATT_PITCHUP, 1},
          {THGROUP_ATT_YAWLEFT, 0},
          {THGROUP_ATT_YAWRIGHT, 0},
          {THGROUP_ATT_BANKLEFT, 1}},
         {}},
        {"stick plus keys",
         {OAPI_KEY_NUMPAD8, OAPI_KEY_NUMPAD6},
         {},
         _V(0.25, 0, 0.5),
         1,
         0.1,
         {},
         {{THGROUP_ATT_PITCHDOWN, 0.75}, {THGROUP_ATT_PITCHUP, 0}, {THGROUP_ATT_BANKRIGHT, 1}},
         {{THGROUP_ATT_PITCHUP, 0.25}, {THGROUP_ATT_BANKRIGHT, 0.5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeWorld();
        VESSEL* vi = pilot();
        for (const Level& l : c.setup)
            vi->SetThrusterGroupLevel(l.group, l.level);
        // Mode keys act on the vessel in focus, so they follow pilot(), and they come before
        // hold() so that the held keys are read in the new mode.
        press(c.before);
        world->setStick(c.stick.x, c.stick.y, c.stick.z);
        // Has to be set before fly(), which works out its frame count from the current time
        // acceleration.
        world->setTimeAccel(c.warp);
        hold(c.keys);
        fly(c.seconds);
        expectLevels(vi, c.held, "held");
        release(c.keys);
        // Overridden levels are put back when the next frame begins, so release alone would still
        // show the held values. The stick stays where it was, which is why the last case expects
        // 0.25 and 0.5 here.
        world->step();
        expectLevels(vi, c.after, "released");
    }
}

// No frame is stepped in this test. The key-down alone must do the work, and a step would let kill
// rotation end itself on a vessel that isn't turning.
TEST_F(PilotKeys, KeyDownsToggleModesAndAct) {
    using K = std::vector<int>;
    const int ctrl = OAPI_KEY_LCONTROL;
    struct Case {
        const char* name;
        // Each entry is one chord, pressed and fully released before the next.
        std::vector<K> presses;
        std::vector<int> navmodes; // active afterwards
        double warp;
        // 0 is off, 1 rotation and 2 translation. Switching off and on again returns to the mode
        // used before, as the last case shows.
        int rcsMode;
    };
    const K prograde = {OAPI_KEY_LBRACKET};
    // T multiplies the time acceleration by 10 and R divides it by 10, within 0.1 to 100000: T T R
    // gives 10, and six T stop at 100000 instead of 1000000. Level and hold altitude can be active
    // together, while prograde and retrograde replace each other.
    const Case cases[] = {
        {"[ prograde", {prograde}, {NAVMODE_PROGRADE}, 1, 1},
        {"[ twice", {prograde, prograde}, {}, 1, 1},
        {"] retrograde", {{OAPI_KEY_RBRACKET}}, {NAVMODE_RETROGRADE}, 1, 1},
        {"; normal", {{OAPI_KEY_SEMICOLON}}, {NAVMODE_NORMAL}, 1, 1},
        {"' antinormal", {{OAPI_KEY_APOSTROPHE}}, {NAVMODE_ANTINORMAL}, 1, 1},
        {"L level", {{OAPI_KEY_L}}, {NAVMODE_HLEVEL}, 1, 1},
        {"A hold altitude", {{OAPI_KEY_A}}, {NAVMODE_HOLDALT}, 1, 1},
        {"NUMPAD5 kill rotation", {{OAPI_KEY_NUMPAD5}}, {NAVMODE_KILLROT}, 1, 1},
        {"[ then ]", {prograde, {OAPI_KEY_RBRACKET}}, {NAVMODE_RETROGRADE}, 1, 1},
        {"A with L",
         {{OAPI_KEY_NUMPAD5}, {OAPI_KEY_A}, {OAPI_KEY_L}},
         {NAVMODE_HLEVEL, NAVMODE_HOLDALT},
         1,
         1},
        {"ctrl+[ is no navmode key", {{ctrl, OAPI_KEY_LBRACKET}}, {}, 1, 1},
        {"T", {{OAPI_KEY_T}}, {}, 10, 1},
        {"T T R", {{OAPI_KEY_T}, {OAPI_KEY_T}, {OAPI_KEY_R}}, {}, 10, 1},
        {"R", {{OAPI_KEY_R}}, {}, 0.1, 1},
        {"R R: no slower than 0.1", {{OAPI_KEY_R}, {OAPI_KEY_R}}, {}, 0.1, 1},
        {"T x6: no faster than 100000", std::vector<K>(6, K{OAPI_KEY_T}), {}, 100000, 1},
        {"DIVIDE: translation", {{OAPI_KEY_DIVIDE}}, {}, 1, 2},
        {"DIVIDE twice: rotation", {{OAPI_KEY_DIVIDE}, {OAPI_KEY_DIVIDE}}, {}, 1, 1},
        {"ctrl+DIVIDE: off", {{ctrl, OAPI_KEY_DIVIDE}}, {}, 1, 0},
        {"off and on keeps the mode",
         {{OAPI_KEY_DIVIDE}, {ctrl, OAPI_KEY_DIVIDE}, {OAPI_KEY_RCONTROL, OAPI_KEY_DIVIDE}},
         {},
         1,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeWorld();
        VESSEL* vi = pilot();
        for (const K& k : c.presses)
            press(k);
        // Goes through the whole range of modes, so one left on by mistake fails as well as one
        // missing.
        for (int m = NAVMODE_KILLROT; m <= NAVMODE_HOLDALT; ++m) {
            const bool expected =
                std::find(c.navmodes.begin(), c.navmodes.end(), m) != c.navmodes.end();
            EXPECT_EQ(vi->GetNavmodeState(m), expected) << "navmode " << m;
        }
        EXPECT_DOUBLE_EQ(world->timeAccel(), c.warp);
        EXPECT_EQ(world->focus()->pilot.rcsMode, c.rcsMode);
    }
}

// A is created first and so has the focus; B is there to be docked to.
TEST_F(PilotKeys, MultiplyCutsTheEnginesCtrlDUndocksBrakesHoldWhileHeld) {
    VESSEL* a = pilot("A");
    VESSEL* b = pilot("B");
    host::Vessel& va = *world->findVessel("A");
    // The vessels are joined directly through their dock records, without flying an approach.
    host::mateDocks(va.docks[0].get(), world->findVessel("B")->docks[0].get());
    a->SetThrusterGroupLevel(THGROUP_MAIN, 0.6);
    a->SetThrusterGroupLevel(THGROUP_HOVER, 0.4);
    press({OAPI_KEY_MULTIPLY});
    // Read without a step: the cut happens on the key-down.
    EXPECT_EQ(a->GetThrusterGroupLevel(THGROUP_MAIN), 0.0);
    EXPECT_EQ(a->GetThrusterGroupLevel(THGROUP_HOVER), 0.4) << "hover stays";
    a->SetThrusterGroupLevel(THGROUP_RETRO, 0.5);
    press({OAPI_KEY_MULTIPLY});
    EXPECT_EQ(a->GetThrusterGroupLevel(THGROUP_RETRO), 0.0);

    press({OAPI_KEY_D});
    EXPECT_NE(a->GetDockStatus(a->GetDockHandle(0)), nullptr) << "D alone does nothing";
    press({OAPI_KEY_LCONTROL, OAPI_KEY_D});
    EXPECT_EQ(a->GetDockStatus(a->GetDockHandle(0)), nullptr);
    EXPECT_EQ(b->GetDockStatus(b->GetDockHandle(0)), nullptr);
    // Both docks come free, but the pair logs a single event.
    EXPECT_EQ(events("undock").size(), 1u);

    // The left brake is on comma and the right one on period. The last row holds nothing and shows
    // that the brakes from the row before have been let go.
    const struct {
        std::vector<int> keys;
        double left, right;
    } brakes[] = {{{OAPI_KEY_COMMA}, 1, 0},
                  {{OAPI_KEY_PERIOD}, 0, 1},
                  {{OAPI_KEY_COMMA, OAPI_KEY_PERIOD}, 1, 1},
                  {{}, 0, 0}};
    for (const auto& c : brakes) {
        hold(c.keys);
        // Brake keys are read as held keys, so their effect appears after a frame.
        world->step();
        EXPECT_EQ(va.wheelbrakeOverride[0], c.left);
        EXPECT_EQ(va.wheelbrakeOverride[1], c.right);
        release(c.keys);
    }
    world->step();
    EXPECT_EQ(va.wheelbrakeOverride[0] + va.wheelbrakeOverride[1], 0.0) << "released";
}

// A surface moves towards the sum of stick and keys at a limited rate, so the result depends on
// how long the input lasts as well as on its size.
TEST_F(PilotKeys, ControlSurfacesFollowTheRotationInputsAtTheirRate) {
    using K = std::vector<int>;
    struct Case {
        const char* name;
        // The bit mask given to SetADCtrlMode: 1 elevator, 2 rudder, 4 ailerons. -1 makes no call,
        // to check that the default is 0.
        int adCtrl;
        // Held in this order, which matters where DIVIDE is included: it has to change the mode
        // before the number pad key is read.
        K keys;
        VECTOR3 stick;
        double seconds;
        double elevator, rudder, aileron, trim;
    };
    // With full travel in 1 s, 0.5 s gives 0.5 and 1.5 s stops at 1. Ctrl lowers the target to
    // 0.1, and stick 0.4 with NUMPAD8 aims at 0.4 - 1 = -0.6. Trim moves at 0.25 per second even
    // with mode 0, so 2 s give 0.5. Translation mode takes the keys away from the surfaces but
    // leaves them the stick.
    const Case cases[] = {
        {"off by default", -1, {OAPI_KEY_NUMPAD2, OAPI_KEY_NUMPAD3}, {}, 1, 0, 0, 0, 0},
        {"NUMPAD2: elevator up at 1/delay", 7, {OAPI_KEY_NUMPAD2}, {}, 0.5, 0.5, 0, 0, 0},
        {"NUMPAD2 held long: full", 7, {OAPI_KEY_NUMPAD2}, {}, 1.5, 1, 0, 0, 0},
        {"NUMPAD8: elevator down", 7, {OAPI_KEY_NUMPAD8}, {}, 0.5, -0.5, 0, 0, 0},
        {"NUMPAD3: rudder right", 7, {OAPI_KEY_NUMPAD3}, {}, 0.5, 0, 0.5, 0, 0},
        {"NUMPAD1: rudder left", 7, {OAPI_KEY_NUMPAD1}, {}, 0.5, 0, -0.5, 0, 0},
        {"NUMPAD6: ailerons right", 7, {OAPI_KEY_NUMPAD6}, {}, 0.5, 0, 0, 0.5, 0},
        {"NUMPAD4: ailerons left", 7, {OAPI_KEY_NUMPAD4}, {}, 0.5, 0, 0, -0.5, 0},
        {"elevator only",
         1,
         {OAPI_KEY_NUMPAD2, OAPI_KEY_NUMPAD3, OAPI_KEY_NUMPAD6},
         {},
         0.5,
         0.5,
         0,
         0,
         0},
        {"rudder only",
         2,
         {OAPI_KEY_NUMPAD2, OAPI_KEY_NUMPAD3, OAPI_KEY_NUMPAD6},
         {},
         0.5,
         0,
         0.5,
         0,
         0},
        {"ailerons only",
         4,
         {OAPI_KEY_NUMPAD2, OAPI_KEY_NUMPAD3, OAPI_KEY_NUMPAD6},
         {},
         0.5,
         0,
         0,
         0.5,
         0},
        {"ctrl: a tenth", 7, {OAPI_KEY_LCONTROL, OAPI_KEY_NUMPAD2}, {}, 1, 0.1, 0, 0, 0},
        {"stick", 7, {}, _V(0.3, -0.6, 0.8), 2, 0.3, -0.6, 0.8, 0},
        {"stick and keys add up, clamped",
         7,
         {OAPI_KEY_NUMPAD8, OAPI_KEY_NUMPAD6},
         _V(0.4, 0, 0.5),
         2,
         -0.6,
         0,
         1,
         0},
        {"stick in translation mode", 7, {OAPI_KEY_DIVIDE}, _V(0.3, 0, 0), 1, 0.3, 0, 0, 0},
        {"translation keys leave the surfaces",
         7,
         {OAPI_KEY_DIVIDE, OAPI_KEY_NUMPAD2},
         {},
         1,
         0,
         0,
         0,
         0},
        {"reaction control off: keys still fly the surfaces",
         7,
         {OAPI_KEY_LCONTROL, OAPI_KEY_DIVIDE, OAPI_KEY_NUMPAD2},
         {},
         1,
         0.1,
         0,
         0,
         0},
        {"DELETE: trim up 0.25/s", 0, {OAPI_KEY_DELETE}, {}, 2, 0, 0, 0, 0.5},
        {"INSERT: trim down", 0, {OAPI_KEY_INSERT}, {}, 1, 0, 0, 0, -0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeWorld();
        VESSEL* vi = pilot();
        if (c.adCtrl >= 0) vi->SetADCtrlMode((DWORD)c.adCtrl);
        EXPECT_EQ(vi->GetADCtrlMode(), (DWORD)(c.adCtrl >= 0 ? c.adCtrl : 0));
        world->setStick(c.stick.x, c.stick.y, c.stick.z);
        // DIVIDE acts once, on its key-down, although it stays held for the whole flight.
        hold(c.keys);
        fly(c.seconds);
        EXPECT_NEAR(vi->GetControlSurfaceLevel(AIRCTRL_ELEVATOR), c.elevator, 1e-9);
        EXPECT_NEAR(vi->GetControlSurfaceLevel(AIRCTRL_RUDDER), c.rudder, 1e-9);
        EXPECT_NEAR(vi->GetControlSurfaceLevel(AIRCTRL_AILERON), c.aileron, 1e-9);
        EXPECT_NEAR(vi->GetControlSurfaceLevel(AIRCTRL_ELEVATORTRIM), c.trim, 1e-9);
        release(c.keys);
    }
}

// The level set by the module is where the surface rests. Pilot input moves the surface away from
// it without replacing it.
TEST_F(PilotKeys, ALetGoSurfaceReturnsToItsSetLevelAtItsRate) {
    VESSEL* vi = pilot();
    vi->SetADCtrlMode(1);
    vi->SetControlSurfaceLevel(AIRCTRL_ELEVATOR, -0.2);
    EXPECT_EQ(vi->GetControlSurfaceLevel(AIRCTRL_ELEVATOR), -0.2) << "set directly";
    hold({OAPI_KEY_NUMPAD2});
    // From -0.2 to 1 is 1.2 s of travel, so 2 s reach the stop.
    fly(2);
    EXPECT_NEAR(vi->GetControlSurfaceLevel(AIRCTRL_ELEVATOR), 1.0, 1e-9);
    release({OAPI_KEY_NUMPAD2});
    // 0.4 s at full rate leads from 1 back to 0.6, which shows a gradual return rather than a
    // jump.
    fly(0.4);
    EXPECT_NEAR(vi->GetControlSurfaceLevel(AIRCTRL_ELEVATOR), 0.6, 1e-9);
    // The remaining 0.8 takes 0.8 s, and the surface then stays at -0.2 instead of going on or
    // settling at 0.
    fly(2);
    EXPECT_NEAR(vi->GetControlSurfaceLevel(AIRCTRL_ELEVATOR), -0.2, 1e-9);
}

// Two callbacks are told apart: the one for key events can keep a key from the host, while the one
// for held keys lets it through here.
TEST_F(PilotKeys, TheModuleSeesEveryKeyFirstAndHearsOfNavmodes) {
    ASSERT_NE(create("Q", "Probe"), nullptr);
    VESSEL* vi = world->findVessel("Q")->iface;
    // The probe consumes every key-down event: no navmode from the host.
    press({OAPI_KEY_LBRACKET});
    EXPECT_FALSE(vi->GetNavmodeState(NAVMODE_PROGRADE));
    // Its direct-key callback leaves the held keys to the host.
    hold({OAPI_KEY_LCONTROL, OAPI_KEY_ADD});
    // Half a second at 0.2 per second raises main to 0.1.
    fly(0.5);
    release({OAPI_KEY_LCONTROL, OAPI_KEY_ADD});
    EXPECT_NEAR(vi->GetThrusterGroupLevel(THGROUP_MAIN), 0.1, 1e-9);

    vi->ActivateNavmode(NAVMODE_PROGRADE);
    vi->ActivateNavmode(NAVMODE_PROGRADE); // no change, no call
    // Kill rotation replaces prograde, so this one call reports prograde off and then kill
    // rotation on.
    vi->ActivateNavmode(NAVMODE_KILLROT);
    world->step(); // not turning: kill rotation ends itself
    const std::vector<std::pair<std::string, int>> expected = {{"navmode_on", NAVMODE_PROGRADE},
                                                               {"navmode_off", NAVMODE_PROGRADE},
                                                               {"navmode_on", NAVMODE_KILLROT},
                                                               {"navmode_off", NAVMODE_KILLROT}};
    // Kept in log order and compared as a whole, so a repeated, missing or swapped report fails.
    std::vector<std::pair<std::string, int>> got;
    for (const auto& l : events("probe", {"navmode"}))
        got.emplace_back(l.find("navmode_on") != std::string::npos ? "navmode_on" : "navmode_off",
                         l.find("\"value\":" + std::to_string(NAVMODE_KILLROT)) != std::string::npos
                             ? NAVMODE_KILLROT
                             : NAVMODE_PROGRADE);
    EXPECT_EQ(got, expected);
}

// The host remembers a level for each overridden thruster across the frame boundary, and deleting
// a thruster must drop that memory too.
TEST_F(PilotKeys, AThrusterDeletedWhileOverriddenIsNotRestoredAtTheFramesEnd) {
    // ADD holds the main engine full for the frame and restores its level
    // when the next frame begins. The module may delete it in between, or
    // clear all thrusters; a thruster created then must keep its own level.
    for (bool clearAll : {false, true}) {
        SCOPED_TRACE(clearAll ? "ClearThrusterDefinitions" : "DelThruster");
        VESSEL* vi = pilot(clearAll ? "C" : "D");
        // In the second pass the first vessel is still in the world and would otherwise keep the
        // focus and receive the keys.
        world->setFocus(world->findVessel(clearAll ? "C" : "D"));
        vi->SetThrusterGroupLevel(THGROUP_MAIN, 0.3);
        hold({OAPI_KEY_ADD});
        // The override exists only once a frame has read the held key. From here on 0.3 is waiting
        // to be restored.
        world->step();
        ASSERT_NEAR(vi->GetThrusterGroupLevel(THGROUP_MAIN), 1.0, 1e-12);
        THRUSTER_HANDLE main = vi->GetThrusterHandleByIndex(0); // the class's main engine
        ASSERT_EQ(vi->GetThrusterLevel(main), 1.0);
        if (clearAll)
            vi->ClearThrusterDefinitions();
        else
            ASSERT_TRUE(vi->DelThruster(main));
        // Created straight after the deletion, so a restore still tied to the old thruster could
        // hit this one.
        THRUSTER_HANDLE fresh = vi->CreateThruster(_V(0, 0, 0), _V(0, 0, 1), 10.0,
                                                   vi->GetPropellantHandleByIndex(0), 3000.0);
        // Differs from the remembered 0.3, so a wrong restore would show in the last check.
        vi->SetThrusterLevel(fresh, 1.0);
        release({OAPI_KEY_ADD});
        // The restore takes place at the start of this frame. ADD is already released, so nothing
        // else should move the new thruster.
        world->step();
        EXPECT_EQ(vi->GetThrusterLevel(fresh), 1.0);
    }
}

// Lever travel is rate times the frame's real length: 0.2 x 0.005 = 0.001, then a whole frame adds
// 0.2 x 0.02 = 0.004 for 0.005 in total. Using the base length both times would give 0.004 and
// 0.008.
TEST_F(PilotKeys, AShortenedFrameMovesTheLeversByItsOwnLength) {
    VESSEL* vi = pilot();
    hold({OAPI_KEY_LCONTROL, OAPI_KEY_ADD});
    world->stepUntil(0.005); // a quarter of a frame, at 0.2 per second
    expectLevels(vi, {{THGROUP_MAIN, 0.001}}, "after the short frame");
    world->step();
    expectLevels(vi, {{THGROUP_MAIN, 0.005}}, "after a whole frame more");
    release({OAPI_KEY_LCONTROL, OAPI_KEY_ADD});
}
