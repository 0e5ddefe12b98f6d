// Reaction-control layouts: the launch stack's twelve groups on the upper
// stage's tank and the spaceplane's own eight groups on its 200 kg tank.
#include "quorvel.h"

namespace {

// The factor 9.81 turns 250 kgf into 2452.5 N and an impulse of 316 s into about 3100 m/s, the
// units CreateThruster takes. Both layouts give these values to each of their thrusters, so a
// group's turning power depends on its lever arms alone: pitch with two 5 m arms gives 2 x 5 x
// 2452.5 = 24525 Nm, bank with two 13 m arms 63765 Nm.
const double RCS_THRUST = 250 * 9.81;
const double RCS_ISP = 316 * 9.81;
// Has no effect while createLayout passes 0.0 as the impulse at this pressure, because the host
// then keeps the vacuum impulse at all pressures.
const double RCS_P_REF = 101400.0;

const double FLAME_LENGTH = 1.5, FLAME_WIDTH = 0.35;
const double SMALL_FLAME_LENGTH = 0.8, SMALL_FLAME_WIDTH = 0.25;

// A flame on the group's first thruster. With rear set its z is relative to
// the layout's rear offset.
struct Flame {
    VECTOR3 pos;
    // Direction in which the exhaust streams, so it opposes the push it stands for: the forward
    // group thrusts along FWD and its flames point BACK.
    VECTOR3 dir;
    bool small;
    bool rear;
};

// Which configurations a group row applies to.
enum class Applies { Always, Config1, NotConfig1 };

// One row makes one thruster group. The thrusters are idealised points placed for a clean force or
// torque, while the flames sit where nozzles are drawn, so moving a flame never changes the
// handling. Two opposite thrusts at mirrored points, such as UP at z 5 and DOWN at z -5, give a
// pure torque; equal ones give a pure push.
struct RcsGroup {
    THGROUP_TYPE type;
    VECTOR3 pos1, dir1;
    // When false, pos2 and dir2 are left zero and are not read.
    bool hasSecond;
    VECTOR3 pos2, dir2;
    // Number of flames entries in use. It must match the filled entries and stay within 6: a
    // smaller count drops flames, a larger one adds exhausts with a zero position and direction.
    int flameCount;
    Flame flames[6];
    Applies applies;
};

// These four letters fill the last two columns of a flame entry, size first and then z reference:
// "S, F" is a small flame at a fixed place, "N, R" a normal one that moves with the tail.
const bool N = false; // normal flame size
const bool S = true;  // small flame
const bool R = true;  // z relative to the rear offset
const bool F = false; // fixed z

// Unit vectors shared by thrust directions and flame directions, x to the right, y up and z
// forward.
const VECTOR3 UP = {{0, 1, 0}}, DOWN = {{0, -1, 0}};
const VECTOR3 LEFT = {{-1, 0, 0}}, RIGHT = {{1, 0, 0}};
const VECTOR3 FWD = {{0, 0, 1}}, BACK = {{0, 0, -1}};

// clang-format off
const RcsGroup LAUNCH_LAYOUT[] = {
    {THGROUP_ATT_PITCHUP, {{0, 0, 5}}, UP, true, {{0, 0, -5}}, DOWN, 4,
     {{{{1.7, 0.25, -5.5}}, UP, N, R}, {{{-1.7, 0.25, -5.5}}, UP, N, R},
      {{{1.18, -1.27, -0.35}}, DOWN, N, F}, {{{-1.18, -1.27, -0.35}}, DOWN, N, F}},
     Applies::Always},
    {THGROUP_ATT_UP, {{0, -0.2, -5.25}}, UP, true, {{0, -0.75, 5.25}}, UP, 4,
     {{{{1.7, -0.187, -5.35}}, DOWN, N, R}, {{{-1.7, -0.187, -5.35}}, DOWN, N, R},
      {{{1.18, -1.27, -0.35}}, DOWN, N, F}, {{{-1.18, -1.27, -0.35}}, DOWN, N, F}},
     Applies::Always},
    {THGROUP_ATT_DOWN, {{0, -0.2, -5.25}}, DOWN, true, {{0, -0.75, 5.25}}, DOWN, 6,
     {{{{1.7, 0.25, -5.5}}, UP, N, R}, {{{-1.7, 0.25, -5.5}}, UP, N, R},
      {{{2.15, -1.0, 3.94}}, UP, S, F}, {{{-2.15, -1.0, 3.94}}, UP, S, F},
      {{{2.3, -1.0, 3.8}}, UP, S, F}, {{{-2.3, -1.0, 3.8}}, UP, S, F}},
     Applies::Always},
    {THGROUP_ATT_PITCHDOWN, {{0, 0, 5}}, DOWN, true, {{0, 0, -5}}, UP, 6,
     {{{{1.7, -0.187, -5.35}}, DOWN, N, R}, {{{-1.7, -0.187, -5.35}}, DOWN, N, R},
      {{{2.15, -1.0, 3.94}}, UP, S, F}, {{{-2.15, -1.0, 3.94}}, UP, S, F},
      {{{2.3, -1.0, 3.8}}, UP, S, F}, {{{-2.3, -1.0, 3.8}}, UP, S, F}},
     Applies::Always},
    {THGROUP_ATT_YAWLEFT, {{0, 0, 4}}, LEFT, true, {{0, 0, -4}}, RIGHT, 3,
     {{{{-0.21, 1.7, -5.35}}, LEFT, N, R}, {{{-0.21, -1.7, -5.35}}, LEFT, N, R},
      {{{1.1, -0.5, 2.3}}, RIGHT, N, F}},
     Applies::Always},
    {THGROUP_ATT_YAWRIGHT, {{0, 0, 4}}, RIGHT, true, {{0, 0, -4}}, LEFT, 3,
     {{{{0.25, 1.7, -5.55}}, RIGHT, N, R}, {{{0.25, -1.7, -5.55}}, RIGHT, N, R},
      {{{-1.1, -0.5, 2.3}}, LEFT, N, F}},
     Applies::Always},
    {THGROUP_ATT_LEFT, {{2, 0, 0}}, LEFT, false, {}, {}, 3,
     {{{{0.25, 1.7, -5.55}}, RIGHT, N, R}, {{{0.25, -1.7, -5.55}}, RIGHT, N, R},
      {{{1.1, -0.5, 2.3}}, RIGHT, N, F}},
     Applies::Always},
    {THGROUP_ATT_RIGHT, {{2, 0, 0}}, RIGHT, false, {}, {}, 3,
     {{{{-0.21, 1.7, -5.35}}, LEFT, N, R}, {{{-0.21, -1.7, -5.35}}, LEFT, N, R},
      {{{-1.1, -0.5, 2.3}}, LEFT, N, F}},
     Applies::Always},
    {THGROUP_ATT_BANKRIGHT, {{13, 0, 0}}, DOWN, true, {{-13, 0, 0}}, UP, 4,
     {{{{-0.21, 1.7, -5.35}}, LEFT, N, R}, {{{0.25, -1.7, -5.55}}, RIGHT, N, R},
      {{{1.7, 0.25, -5.5}}, UP, N, R}, {{{-1.7, -0.187, -5.35}}, DOWN, N, R}},
     Applies::Always},
    {THGROUP_ATT_BANKLEFT, {{13, 0, 0}}, UP, true, {{-13, 0, 0}}, DOWN, 4,
     {{{{0.25, 1.7, -5.55}}, RIGHT, N, R}, {{{-0.21, -1.7, -5.35}}, LEFT, N, R},
      {{{1.7, -0.187, -5.35}}, DOWN, N, R}, {{{-1.7, 0.25, -5.5}}, UP, N, R}},
     Applies::Always},
    {THGROUP_ATT_FORWARD, {{0, 0, -4}}, FWD, false, {}, {}, 4,
     {{{{1.7, 0, -5.75}}, BACK, N, R}, {{{-1.7, 0, -5.75}}, BACK, N, R},
      {{{0, 1.7, -5.75}}, BACK, N, R}, {{{0, -1.7, -5.75}}, BACK, N, R}},
     Applies::Always},
    {THGROUP_ATT_BACK, {{0, 0, 4}}, BACK, false, {}, {}, 4,
     {{{{1.7, 0, -5.15}}, FWD, N, R}, {{{-1.7, 0, -5.15}}, FWD, N, R},
      {{{0, 1.7, -5.15}}, FWD, N, R}, {{{0, -1.7, -5.15}}, FWD, N, R}},
     Applies::Always},
};

// Nine rows make eight groups, because the two forward rows exclude each other. There are no rows
// for up, left, right or back translation.
const RcsGroup OWN_LAYOUT[] = {
    {THGROUP_ATT_PITCHUP, {{0, 0, 5}}, UP, true, {{0, 0, -5}}, DOWN, 2,
     {{{{0.2, 1.3, 0.4}}, UP, N, F}, {{{-0.2, 1.3, 0.4}}, UP, N, F}},
     Applies::Always},
    {THGROUP_ATT_DOWN, {{0, -0.2, -5.25}}, DOWN, true, {{0, -0.75, 5.25}}, DOWN, 4,
     {{{{2.15, -1.0, 3.94}}, UP, S, F}, {{{-2.15, -1.0, 3.94}}, UP, S, F},
      {{{2.3, -1.0, 3.8}}, UP, S, F}, {{{-2.3, -1.0, 3.8}}, UP, S, F}},
     Applies::Always},
    {THGROUP_ATT_PITCHDOWN, {{0, 0, 5}}, DOWN, true, {{0, 0, -5}}, UP, 2,
     {{{{1.18, -1.27, -0.35}}, DOWN, N, F}, {{{-1.18, -1.27, -0.35}}, DOWN, N, F}},
     Applies::Always},
    {THGROUP_ATT_YAWLEFT, {{0, 0, 4}}, LEFT, true, {{0, 0, -4}}, RIGHT, 1,
     {{{{-1.1, -0.5, 2.3}}, LEFT, N, F}},
     Applies::Always},
    {THGROUP_ATT_YAWRIGHT, {{0, 0, 4}}, RIGHT, true, {{0, 0, -4}}, LEFT, 1,
     {{{{1.1, -0.5, 2.3}}, RIGHT, N, F}},
     Applies::Always},
    {THGROUP_ATT_BANKRIGHT, {{13, 0, 0}}, DOWN, true, {{-13, 0, 0}}, UP, 2,
     {{{{2.15, -1.0, 3.94}}, UP, S, F}, {{{2.3, -1.0, 3.8}}, UP, S, F}},
     Applies::Always},
    {THGROUP_ATT_BANKLEFT, {{13, 0, 0}}, UP, true, {{-13, 0, 0}}, DOWN, 2,
     {{{{-2.15, -1.0, 3.94}}, UP, S, F}, {{{-2.3, -1.0, 3.8}}, UP, S, F}},
     Applies::Always},
    // Forward translation: flames on the deorbit stage in configuration 1,
    // near the nose otherwise.
    {THGROUP_ATT_FORWARD, {{0, 0, -4}}, FWD, false, {}, {}, 2,
     {{{{1.4, 0, -2.88}}, BACK, S, F}, {{{-1.4, 0, -2.88}}, BACK, S, F}},
     Applies::Config1},
    {THGROUP_ATT_FORWARD, {{0, 0, -4}}, FWD, false, {}, {}, 1,
     {{{{0, 0.35, 0.23}}, BACK, S, F}},
     Applies::NotConfig1},
};
// clang-format on

void createLayout(Quorvel& q, const RcsGroup* groups, size_t count, PROPELLANT_HANDLE tank,
                  double rearOffset) {
    for (size_t g = 0; g < count; ++g) {
        const RcsGroup& r = groups[g];
        // The configuration is read here, at creation, so it must be set before the layout is
        // built. A later change of configuration does not swap the rows by itself.
        if (r.applies == Applies::Config1 && q.configuration != CONFIG_DEORBIT) continue;
        if (r.applies == Applies::NotConfig1 && q.configuration == CONFIG_DEORBIT) continue;

        THRUSTER_HANDLE th[2];
        int n = 0;
        // Thrusters come before flames because AddExhaust needs the handle in th[0]. The handle of
        // the tank is also taken now, so the tank must already exist.
        th[n++] = q.CreateThruster(r.pos1, r.dir1, RCS_THRUST, tank, RCS_ISP, 0.0, RCS_P_REF);
        if (r.hasSecond) {
            th[n++] = q.CreateThruster(r.pos2, r.dir2, RCS_THRUST, tank, RCS_ISP, 0.0, RCS_P_REF);
        }
        for (int f = 0; f < r.flameCount; ++f) {
            const Flame& fl = r.flames[f];
            // Works on a copy, since the table is constant and is used again by other vessels and
            // later calls. With a rear offset of -2.0 a tail flame at z -5.5 ends up at -7.5.
            VECTOR3 pos = fl.pos;
            if (fl.rear) pos.z += rearOffset;
            // All flames hang on the first thruster and follow its level. That shows the whole
            // group correctly as long as its thrusters are driven together, and extra flames add
            // neither thrust nor fuel use.
            q.AddExhaust(th[0], fl.small ? SMALL_FLAME_LENGTH : FLAME_LENGTH,
                         fl.small ? SMALL_FLAME_WIDTH : FLAME_WIDTH, pos, fl.dir, q.rcsExhaustTex);
        }
        // Only the first n handles are passed: with a single thruster th[1] was never set.
        q.CreateThrusterGroup(th, n, r.type);
    }
}

} // namespace

// Needs upperStage and upperStageTank to be set first. All rows of this layout apply in every
// configuration, so only the tail offset varies.
void Quorvel::CreateLaunchRcs() {
    // The Centaur is longer: the tail flames sit further aft.
    double rearOffset = upperStage == STAGE_CENTAUR ? -2.0 : 0.0;
    createLayout(*this, LAUNCH_LAYOUT, sizeof LAUNCH_LAYOUT / sizeof LAUNCH_LAYOUT[0],
                 upperStageTank, rearOffset);
}

// Needs configuration and rcsTank to be set first: the deorbit stack gets two forward flames at z
// -2.88, the other configurations one at z 0.23. The offset of 0.0 is without effect, as no flame
// here is relative to the rear.
void Quorvel::CreateOwnRcs() {
    createLayout(*this, OWN_LAYOUT, sizeof OWN_LAYOUT / sizeof OWN_LAYOUT[0], rcsTank, 0.0);
}
