// The ascent autopilot: engaged by the "ON"/"AUTOPILOT" message, its cut-off
// conditions, and the directions its commands drive the attitude.
#include "test_flight_fixture.h"

#include <algorithm>

using namespace sptest;

namespace {

const double MU = (G * 5.973698968e24);

// Placed 100 km up at 7500 m/s eastwards: below the speed for a 140 km
// apoapsis, apoapsis 100 km, periapsis below ground: the guidance steers on.
void placeForGuidance(host::Vessel* v, double pitchDeg = 0, double bankDeg = 0) {
    placeAbove(v, 100000.0, 7500.0, 0.0, pitchDeg, bankDeg);
}

struct MessageCase {
    const char* name;
    const char* text;
    const char* cls;
    bool engages;
};

TEST(AutopilotMessage, EngagesOnlyOnTheLaunchStackForOnAndAutopilotAnywhereInTheTexts) {
    const MessageCase cases[] = {
        {"ON", "AUTOPILOT", "QuorvelWTranstage", true},
        {"TURN_ON", "PLEASE AUTOPILOT NOW", "QuorvelWCentaur", true},
        {"ONX", "XAUTOPILOTX", "QuorvelWChariot", true},
        {"on", "AUTOPILOT", "QuorvelWTranstage", false},
        {"O N", "AUTOPILOT", "QuorvelWTranstage", false},
        {"ON", "Autopilot", "QuorvelWTranstage", false},
        {"ON", "AUTO PILOT", "QuorvelWTranstage", false},
        {"ON", "AUTOPILOT", "QuorvelWDeorbit", false},
        {"ON", "AUTOPILOT", "Quorvel", false},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.text + "/" + c.cls);
        Sim sim;
        host::Vessel* v = sim.create("Q1", c.cls);
        ASSERT_NE(v, nullptr);
        Quorvel* q = quorvelOf(v);
        placeForGuidance(v);
        sim.frames(1);
        sendMessage(v->iface, c.name, c.text);
        sim.frames(1);
        EXPECT_EQ(q->autopilotOn, c.engages);
        if (c.engages) {
            EXPECT_EQ(mainLevel(v), 1.0);
        }
    }
}

TEST(AutopilotMessage, AnyMessageRebuildsTheSpaceplane) {
    Sim sim;
    host::Vessel* v = sim.create("Q1", "Quorvel");
    sim.frames(1);
    ASSERT_EQ(v->meshes.size(), 8u);
    sendMessage(v->iface, "PAYLOAD", "PAYLOAD P1 probe Dummy 0.00 1.00 2.00 100.00 0.00 0.00");
    sim.frames(1);
    ASSERT_EQ(v->meshes.size(), 9u);
    EXPECT_EQ(meshName(v->meshes[8]), "probe");
    EXPECT_EQ(v->emptyMass, 5055.0 + 100.0);
}

// The first 256 characters of both buffers, as the frame's poll left them.
std::string bufferHead(const char* buffer) {
    return std::string(buffer, 256);
}

std::string padded(const std::string& text) {
    return text + std::string(256 - text.size(), '\0');
}

TEST(AutopilotMessage, TheBuffersHoldOnlyTheLastFramesMessage) {
    Sim sim;
    host::Vessel* v = sim.create("Q1", "QuorvelWDeorbit");
    Quorvel* q = quorvelOf(v);
    struct Step {
        const char* name; // null: no message this frame
        const char* text;
    } steps[] = {{"A_LONG_MESSAGE_NAME", "A LONG MESSAGE TEXT THAT A SHORTER ONE MUST NOT SHOW"},
                 {"ON", "GO"},
                 {nullptr, nullptr},
                 {"X", ""}, // an empty text is not received
                 {"ONCE", "MORE"},
                 {nullptr, nullptr}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name ? step.name : "(none)");
        if (step.name) sendMessage(v->iface, step.name, step.text);
        sim.frames(1);
        const bool received = step.name && *step.text;
        EXPECT_EQ(bufferHead(q->msgName), padded(received ? step.name : ""));
        EXPECT_EQ(bufferHead(q->msgText), padded(received ? step.text : ""));
    }
}

TEST(AutopilotMessage, StaysOnAfterTheUpperStageAndLightsTheDeorbitMotors) {
    Sim sim;
    host::Vessel* v = sim.create("Q1", "QuorvelWTranstage");
    Quorvel* q = quorvelOf(v);
    placeForGuidance(v);
    sim.frames(1);
    sendMessage(v->iface, "ON", "AUTOPILOT");
    sim.frames(1);
    ASSERT_TRUE(q->autopilotOn);
    press(sim.world, OAPI_KEY_J);
    ASSERT_EQ(q->configuration, 1);
    sim.frames(1);
    EXPECT_TRUE(q->autopilotOn);
    EXPECT_EQ(mainLevel(v), 1.0);
    EXPECT_TRUE(q->deorbitFired);
}

// Apoapsis and periapsis altitudes (km) and the speed for a 140 km apoapsis
// at the present radius, worked out from the host's state.
struct OrbitCheck {
    double apoKm, periKm, v, vReq;
};

OrbitCheck orbitOf(const host::Vessel* v) {
    const double r = length(v->pos), speed = length(v->vel);
    const double a = 1.0 / (2.0 / r - speed * speed / MU);
    const double h = length(crossp(v->pos, v->vel));
    const double e = std::sqrt(std::max(0.0, 1.0 - h * h / (MU * a)));
    const double at = (r + 6511000.0) / 2, et = 6511000.0 / at - 1;
    return {(a * (1 + e) - 6371010.0) / 1000, (a * (1 - e) - 6371010.0) / 1000, speed,
            std::sqrt((1 - et * et) * at * MU) / r};
}

struct CutoffCase {
    const char* what;
    double altitude, east, climb;
    bool periTooHigh, apoTooHigh, tooFast; // the premise, checked first
};

TEST(AutopilotCutoff, EachConditionEndsTheAscentWithKillRotationAndZeroLevels) {
    // At apoapsis of a 125 x 190 km orbit the speed is just below the 140 km
    // requirement.
    const double ra = 6371010.0 + 190000.0, rp = 6371010.0 + 125000.0;
    const double vApo = std::sqrt(MU * (2 / ra - 2 / (ra + rp)));
    const CutoffCase cases[] = {
        {"periapsis above 120 km", 190000.0, vApo, 0.0, true, false, false},
        {"apoapsis above 200 km", 100000.0, 3000.0, 2000.0, false, true, false},
        {"faster than needed", 100000.0, 7870.0, 0.0, false, false, true},
        {"none", 100000.0, 7500.0, 0.0, false, false, false},
    };
    for (const CutoffCase& c : cases) {
        SCOPED_TRACE(c.what);
        Sim sim;
        host::Vessel* v = sim.create("Q1", "QuorvelWTranstage");
        Quorvel* q = quorvelOf(v);
        q->startSpeedChecked = true; // no first-frame rule for the slow cases
        placeAbove(v, c.altitude, c.east, c.climb, 5.0, 10.0);
        v->angVel = _V(0.01, 0.02, -0.03);
        const OrbitCheck o = orbitOf(v);
        ASSERT_EQ(o.periKm > 120, c.periTooHigh);
        ASSERT_EQ(o.apoKm > 200, c.apoTooHigh);
        ASSERT_EQ(o.v > o.vReq, c.tooFast);

        q->autopilotOn = true;
        sim.frames(1);
        const bool cut = c.periTooHigh || c.apoTooHigh || c.tooFast;
        EXPECT_EQ(q->autopilotOn, !cut);
        EXPECT_EQ(killRotation(v), cut);
        if (cut) {
            EXPECT_TRUE(sameVec(v->rotLevel, _V(0, 0, 0), 0.0));
            EXPECT_EQ(mainLevel(v), 0.0);
        } else {
            EXPECT_NE(v->rotLevel.x, 0.0);
            EXPECT_EQ(mainLevel(v), 1.0);
        }
    }
}

const int ANY = 2; // sign not checked

struct SteerCase {
    const char* what;
    double pitchDeg, bankDeg, northSpeed; // attitude; sideways speed for sideslip
    VECTOR3 rateDeg;                      // angular velocity, deg/s
    int pitchSign, yawSign, bankSign;     // expected signs of the three levels
};

TEST(AutopilotSteering, CommandsDriveEachAngleTowardsItsTargetAndDampTheRates) {
    const SteerCase cases[] = {
        // nose below the target pitch: pitch up (target 8.5 deg, pitch -10 deg)
        {"nose low", -10, 0, 0, {{0, 0, 0}}, +1, 0, 0},
        // nose above the target (target 0 deg): pitch down
        {"nose high", 4, 0, 0, {{0, 0, 0}}, -1, 0, 0},
        // left wing down: bank right; right wing down: bank left
        {"left wing down", 0, 40, 0, {{0, 0, 0}}, 0, 0, +1},
        {"right wing down", 0, -40, 0, {{0, 0, 0}}, 0, 0, -1},
        // rates alone are damped
        {"pitching up", 0, 0, 0, {{2, 0, 0}}, -1, 0, 0},
        {"rolling right", 0, 0, 0, {{0, 0, 3}}, 0, 0, -1},
        {"yawing left", 0, 0, 0, {{0, 4, 0}}, 0, -1, 0},
        // air from the left (moving north of the nose): yaw left into it
        {"sideslip", 0, 0, 800, {{0, 0, 0}}, 0, +1, 0},
        // far beyond the gains: pitch limited to 1, yaw and bank are not
        {"large", -60, 150, 0, {{0, 0, -20}}, +1, ANY, +1},
        {"large yaw", 0, 0, 1500, {{0, -5, 0}}, 0, +1, 0},
        // target pitch above 40 deg is flown as 40 deg (a fast pitch-up rate
        // keeps the command inside the limit)
        {"target limited to 40", -50, 0, 0, {{9.5, 0, 0}}, +1, 0, 0},
    };
    for (const SteerCase& c : cases) {
        SCOPED_TRACE(c.what);
        Sim sim;
        host::Vessel* v = sim.create("Q1", "QuorvelWTranstage");
        Quorvel* q = quorvelOf(v);
        q->startSpeedChecked = true;
        placeForGuidance(v, c.pitchDeg, c.bankDeg);
        v->vel.y = c.northSpeed;
        v->angVel = c.rateDeg * RAD;
        q->autopilotOn = true;
        sim.frames(1);
        ASSERT_TRUE(q->autopilotOn);

        // What the guidance saw after the frame's motion.
        VESSEL* vi = v->iface;
        VECTOR3 hv, w;
        vi->GetHorizonAirspeedVector(hv);
        vi->GetAngularVel(w);
        const double target = std::clamp(-0.03 * hv.y - 0.85 * vi->GetAOA() * DEG, 0.0, 40.0);
        const double pitch =
            std::clamp(0.15 * (target - vi->GetPitch() * DEG) - 1.4 * w.x * DEG, -1.0, 1.0);
        const double yaw = vi->GetSlipAngle() * DEG / 15 - 0.2 * w.y * DEG;
        const double bank = vi->GetBank() * DEG / 100 * 0.15 - 0.2 * w.z * DEG;
        EXPECT_NEAR(v->rotLevel.x, pitch, 1e-9);
        EXPECT_NEAR(v->rotLevel.y, yaw, 1e-9);
        EXPECT_NEAR(v->rotLevel.z, bank, 1e-9);

        // Signs, with room for the few thousandths that one frame of flight
        // along the curved Earth brings.
        auto sign = [](double x) { return x > 0.02 ? 1 : (x < -0.02 ? -1 : 0); };
        EXPECT_EQ(sign(v->rotLevel.x), c.pitchSign);
        if (c.yawSign != ANY) {
            EXPECT_EQ(sign(v->rotLevel.y), c.yawSign);
        }
        EXPECT_EQ(sign(v->rotLevel.z), c.bankSign);
        EXPECT_LE(std::fabs(v->rotLevel.x), 1.0);
        if (std::string(c.what) == "large") {
            EXPECT_GT(v->rotLevel.z, 1.0);
        }
        if (std::string(c.what) == "large yaw") {
            EXPECT_GT(v->rotLevel.y, 1.0);
        }
        if (std::string(c.what) == "target limited to 40") {
            const double raw = -0.03 * hv.y - 0.85 * vi->GetAOA() * DEG;
            ASSERT_GT(raw, 40.0);
            EXPECT_LT(v->rotLevel.x, 0.5); // with the raw target it would be larger
        }
        if (std::string(c.what) == "nose high") {
            EXPECT_GT(v->rotLevel.x, -0.7); // target 0, not the negative raw value
        }
    }
}

TEST(AutopilotSteering, WithoutAMainGroupTheGuidanceStillSteers) {
    Sim sim;
    host::Vessel* v = sim.create("Q1", "Quorvel");
    Quorvel* q = quorvelOf(v);
    ASSERT_EQ(q->mainGroup, nullptr);
    placeForGuidance(v, -10, 0);
    q->autopilotOn = true;
    sim.frames(1);
    EXPECT_TRUE(q->autopilotOn);
    EXPECT_GT(v->rotLevel.x, 0.0);
}

} // namespace
