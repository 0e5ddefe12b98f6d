// Staging and jettison: the bodies the spaceplane sheds, the state record a
// separated body starts from, the stage separation and the shield jettison.
#include "quorvel.h"

#include "orbiter_sound.h"

namespace {
const double KEEP = -1.0;   // fuel or engine level: the spaceplane's own value
const int KEEP_STATUS = -1; // status: the spaceplane's own value
const int FREE_FLIGHT = 0;
const VECTOR3 CENTRE = {{0, 0, 0}};
const VECTOR3 NO_SPIN = {{0, 0, 0}};
const VECTOR3 STAGE_DRIFT = {{0, 0, -0.4}};
const VECTOR3 PILOT_SEAT = {{0, -0.45, 6.8}};
} // namespace

// Suffix, class, point, velocity, spin kept?, spin, fuel, engines, status.
const SeparatedBody SEPARATED_BODIES[BODY_COUNT] = {
    {"-Transtage", "Quorvel/Quorvel_Transtage", CENTRE, STAGE_DRIFT, false, NO_SPIN, KEEP, 0.0,
     KEEP_STATUS},
    {"-Centaur", "Quorvel/Quorvel_Centaur", CENTRE, STAGE_DRIFT, false, NO_SPIN, KEEP, 0.0,
     KEEP_STATUS},
    {"-Chariot", "Quorvel/Quorvel_Chariot", CENTRE, STAGE_DRIFT, false, NO_SPIN, KEEP, 0.0,
     KEEP_STATUS},
    {"-Deorbit Stage", "Quorvel/Quorvel_Deorbit", CENTRE, STAGE_DRIFT, false, NO_SPIN, KEEP, 0.0,
     KEEP_STATUS},
    {"-Shield",
     "Quorvel/Quorvel_Entryshield",
     CENTRE,
     {{0, 20, 8}},
     false,
     NO_SPIN,
     1.0,
     0.0,
     FREE_FLIGHT},
    {"-Hatch",
     "Quorvel/Quorvel_TopHatch",
     CENTRE,
     {{0, 20, -5}},
     false,
     {{0.7, 0, 0}},
     1.0,
     0.0,
     FREE_FLIGHT},
    {"-Pilot", "Quorvel/MOOSE", PILOT_SEAT, {{0, 12, 0}}, false, NO_SPIN, 1.0, KEEP, KEEP_STATUS},
    {"-PLT", "tarsel_leva", PILOT_SEAT, {{0, 0, 0}}, true, NO_SPIN, 1.0, 0.0, FREE_FLIGHT},
};

void ComposeVesselName(const VESSEL& vessel, const char* suffix, char* name) {
    // The suffix always stays whole; an own name too long for the rest of the
    // buffer is cut.
    ComposeSeparatedName(vessel.GetName(), suffix, 1, name);
}

void Quorvel::SeparationState(const SeparatedBody& body, VESSELSTATUS& vs) const {
    GetStatus(vs);
    if (body.fuel >= 0.0) vs.fuel = body.fuel;
    if (body.engineLevel >= 0.0) vs.eng_main = vs.eng_hovr = body.engineLevel;
    if (body.status >= 0) vs.status = body.status;
    Local2Rel(body.point, vs.rpos);
    VECTOR3 dv;
    GlobalRot(body.velocity, dv);
    vs.rvel += dv;
    if (!body.keepSpin) vs.vrot = body.spin;
}

OBJHANDLE Quorvel::CreateSeparatedBody(const SeparatedBody& body) {
    VESSELSTATUS vs;
    SeparationState(body, vs);
    char name[VESSEL_NAME_SIZE];
    return CreateUnderFreeName(GetName(), body.suffix, body.className, vs, name);
}

// A stage the host does not create stays on the spaceplane with its tank:
// the configuration only advances once the stage flies on its own.
void Quorvel::SeparateStage() {
    SetEngineLevel(ENGINE_MAIN, 0.0);
    if (configuration == CONFIG_LAUNCH) {
        if (upperStage >= STAGE_TRANSTAGE && upperStage <= STAGE_CHARIOT) {
            const SeparatedBody& stage =
                SEPARATED_BODIES[BODY_TRANSTAGE + (upperStage - STAGE_TRANSTAGE)];
            if (!CreateSeparatedBody(stage)) return;
        }
        if (upperStageTank) DelPropellantResource(upperStageTank);
        PlayVesselWave3(soundId, WAVE_STAGE_SEP, NOLOOP, 255, 0);
        configuration = CONFIG_DEORBIT;
    } else if (configuration == CONFIG_DEORBIT) {
        // The deorbit stage stays while its motors still run.
        if (!mainGroup || GetThrusterGroupLevel(mainGroup) != 0.0) return;
        if (!CreateSeparatedBody(SEPARATED_BODIES[BODY_DEORBIT_STAGE])) return;
        if (deorbitTank) DelPropellantResource(deorbitTank);
        PlayVesselWave3(soundId, WAVE_STAGE_SEP, NOLOOP, 255, 0);
        configuration = CONFIG_SOLO;
    }
}

// A shield the host does not create stays on. Its name is already a free
// one, so the refusal lies with the class and is not asked again.
void Quorvel::JettisonShield() {
    if (!CreateSeparatedBody(SEPARATED_BODIES[BODY_SHIELD])) {
        shieldRefused = true;
        return;
    }
    shieldGone = true;
    ApplyConfiguration();
    PlayVesselWave3(soundId, WAVE_SHIELD_SEP, NOLOOP, 255, 0);
}
