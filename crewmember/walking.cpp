// Walking: held digit keys become walking commands, and each time step one
// command moves or turns the crew member by rewriting its landed state.
#include <cstring>

#include "crew_member.h"

namespace {

// Turns held digit keys into flags in walkCmd and spends at most one flag per time step.
// clbkConsumeDirectKey sets a flag, clbkPreStep calls WalkStep when it finds one set, and WalkStep
// clears the first one due and changes a copy of the landed state, which it hands back to the
// host. A flag that cannot be served yet, because the grab prompt is open or the crew member is
// not landed, stays set for a later step.
const unsigned char kTopRowKeys[CREW_WALK_KEYS] = {OAPI_KEY_1, OAPI_KEY_2, OAPI_KEY_3,
                                                   OAPI_KEY_4, OAPI_KEY_5, OAPI_KEY_6,
                                                   OAPI_KEY_7, OAPI_KEY_8, OAPI_KEY_9};
const unsigned char kNumPadKeys[CREW_WALK_KEYS] = {
    OAPI_KEY_NUMPAD1, OAPI_KEY_NUMPAD2, OAPI_KEY_NUMPAD3, OAPI_KEY_NUMPAD4, OAPI_KEY_NUMPAD5,
    OAPI_KEY_NUMPAD6, OAPI_KEY_NUMPAD7, OAPI_KEY_NUMPAD8, OAPI_KEY_NUMPAD9};

enum WalkMove {
    MOVE_NONE,
    MOVE_TURN_LEFT,
    MOVE_TURN_RIGHT,
    MOVE_BACK,
    MOVE_FORWARD,
    MOVE_LEFT,
    MOVE_RIGHT
};

struct WalkCommand {
    // The digit less one: key 8 sets element 7, which is the forward move.
    int element; // index into walkCmd
    WalkMove move;
};

// Pending commands are served in this order, one per step.
const WalkCommand kWalkOrder[CREW_WALK_KEYS] = {
    {0, MOVE_TURN_LEFT}, {2, MOVE_TURN_RIGHT}, {1, MOVE_BACK},    {3, MOVE_LEFT}, {4, MOVE_NONE},
    {5, MOVE_RIGHT},     {6, MOVE_NONE},       {7, MOVE_FORWARD}, {8, MOVE_NONE}};

const double kWalkSpeed = 26.0;                   // m of arc per 2 pi seconds
const double kTurnRate = 100.0 * CREW_PI / 180.0; // rad/s
const double kSideFactor = 0.25;                  // sideways steps are a quarter step
const double kMaxWalkWarp = 100.0;

bool ModifierDown(const char* kstate) {
    return KEYMOD_CONTROL(kstate) || KEYMOD_SHIFT(kstate);
}

} // namespace

int CREW_MEMBER::clbkConsumeDirectKey(char* kstate) {
    const unsigned char* keys = useNumPad ? kNumPadKeys : kTopRowKeys;
    for (int k = 0; k < CREW_WALK_KEYS; ++k) {
        // The lowest held digit that passes wins, because the loop returns after setting one flag.
        if (!KEYDOWN(kstate, keys[k]) || ModifierDown(kstate) || GetFlightStatus() != 1) continue;
        if (k < 2 && grabPrompt) continue; // these keys choose the hand while the prompt is open
        walkCmd[k] = true;
        return 0;
    }
    return 0;
}

void CREW_MEMBER::clbkPreStep(double, double simdt, double) {
    if (grabPrompt) return;
    for (bool cmd : walkCmd) {
        if (cmd) {
            WalkStep(simdt);
            return;
        }
    }
}

void CREW_MEMBER::WalkStep(double dt) {
    VESSELSTATUS2 vs;
    std::memset(&vs, 0, sizeof(vs));
    // The host reads the version to know which status layout to fill, so it must be set before
    // GetStatusEx.
    vs.version = 2;
    vs.flag = 0;
    GetStatusEx(&vs);
    if (vs.status != 1) return;
    if (GetGravityRef() != GetSurfaceRef()) return;
    if (oapiGetTimeAcceleration() > kMaxWalkWarp) oapiSetTimeAcceleration(kMaxWalkWarp);

    // For dt = 0.1 the arc is 26 * 0.1 / 6.283, about 0.41 m; dividing by the body's radius gives
    // the angle in radians that longitude and latitude need.
    const double step = kWalkSpeed * dt / (2.0 * CREW_PI * oapiGetSize(GetSurfaceRef()));
    double& h = vs.surf_hdg;
    double& lng = vs.surf_lng;
    double& lat = vs.surf_lat;
    for (const WalkCommand& cmd : kWalkOrder) {
        if (!walkCmd[cmd.element]) continue;
        walkCmd[cmd.element] = false;
        switch (cmd.move) {
        case MOVE_TURN_LEFT:
            h -= kTurnRate * dt;
            // A turn of 2 degrees from -179 gives -181, which wraps to 179.
            if (h <= -CREW_PI) h += 2.0 * CREW_PI;
            break;
        case MOVE_TURN_RIGHT:
            h += kTurnRate * dt;
            if (h >= CREW_PI) h -= 2.0 * CREW_PI;
            break;
        case MOVE_BACK:
            lng -= step * std::sin(h);
            lat -= step * std::cos(h);
            break;
        case MOVE_FORWARD:
            lng += step * std::sin(h);
            lat += step * std::cos(h);
            break;
        case MOVE_LEFT:
            // At heading 0 the sine is 0 and the cosine 1, so a left step only lowers the
            // longitude.
            lng -= kSideFactor * step * std::cos(h);
            lat += kSideFactor * step * std::sin(h);
            break;
        case MOVE_RIGHT:
            lng += kSideFactor * step * std::cos(h);
            lat -= kSideFactor * step * std::sin(h);
            break;
        case MOVE_NONE:
            break;
        }
        break;
    }
    vs.status = 1;
    DefSetStateEx(&vs);
}
