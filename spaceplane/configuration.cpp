// The three flight configurations: body parameters, meshes, propellant, main
// engines and reaction control, rebuilt from the tables below on every
// application.
#include "quorvel.h"

#include "api_text.h"

namespace {

const double G0 = 9.81; // thrusts in kgf and specific impulses in s are scaled by this
const double P_REF = 101400.0;

// What a configuration does with one propellant resource.
enum class TankRule { Keep, Create, Delete };

struct Tank {
    PROPELLANT_HANDLE Quorvel::*handle;
    double maxMass;
};

// Created, deleted and checked in this order.
const Tank TANKS[] = {
    {&Quorvel::upperStageTank, 10297.0},
    {&Quorvel::deorbitTank, 1040.0},
    {&Quorvel::rcsTank, 200.0},
};
const int TANK_COUNT = 3;

enum class Rcs { Launch, Own };

// Main engines: thrusters along one direction, each with its own flame.
struct MainEngines {
    int count;
    VECTOR3 pos[4];
    VECTOR3 dir;
    double maxThrust;
    double isp, ispRef;
    int tank; // index into TANKS
    double flameLength, flameWidth;
    const char* flameTexture; // null: the registered "RealExhaust" texture
    bool streams;             // deorbit engines: exhaust streams, flame ids kept
};

struct Variant {
    double size;
    double emptyMass;
    VECTOR3 pmi;
    VECTOR3 crossSections;
    TankRule tanks[TANK_COUNT];
    int defaultTank;
    MainEngines engines;
    Rcs rcs;
};

const VECTOR3 LAUNCH_PMI = {{18, 19.5, 3.25}};
const VECTOR3 LAUNCH_CS = {{42.4, 76.4, 12.5}};

// Launch stack with Transtage, Centaur, Chariot; deorbit stack; alone.
// Engines: count, positions, direction, thrust, isp vacuum and at P_REF, tank,
// flame length and width, flame texture, streams.
// clang-format off
const Variant TRANSTAGE = {
    20, 8105, LAUNCH_PMI, LAUNCH_CS,
    {TankRule::Create, TankRule::Create, TankRule::Keep}, 0,
    {2, {{{0, 0.72, -8.5}}, {{0, -0.72, -8.5}}}, {{0, 0, 1}}, 7485 * G0, 316 * G0, 316 * G0, 0,
     8, 0.9, nullptr, false},
    Rcs::Launch};
const Variant CENTAUR = {
    20, 7855, LAUNCH_PMI, LAUNCH_CS,
    {TankRule::Create, TankRule::Create, TankRule::Keep}, 0,
    {2, {{{0, 0.72, -11.75}}, {{0, -0.72, -11.75}}}, {{0, 0, 1}}, 7485 * G0, 444 * G0, 444 * G0,
     0, 8, 0.9, "Exhaust_atsme", false},
    Rcs::Launch};
const Variant CHARIOT = {
    20, 7955, LAUNCH_PMI, LAUNCH_CS,
    {TankRule::Create, TankRule::Create, TankRule::Keep}, 0,
    {1, {{{0, 0, -9.2}}}, {{0, 0, 1}}, 15590 * G0 * 0.5, 422 * G0, 365 * G0, 0,
     11, 1.1, "FluorineExhaust", false},
    Rcs::Launch};
const Variant DEORBIT = {
    14, 5955, {{16, 17.5, 3.0}}, {{32.4, 56.4, 12.5}},
    {TankRule::Delete, TankRule::Create, TankRule::Create}, 1,
    {4, {{{-0.271, -0.136, -2.8}}, {{0.271, -0.136, -2.8}},
         {{-0.271, -0.688, -2.8}}, {{0.271, -0.688, -2.8}}},
     {{0, 0.1472, 1}}, 4535 * G0, 265 * G0, 231 * G0, 1,
     2, 0.3, nullptr, true},
    Rcs::Own};
const Variant SOLO = {
    12.5, 5055, {{16.7, 18.9, 3.6}}, {{24.2, 55.4, 9.8}},
    {TankRule::Delete, TankRule::Delete, TankRule::Create}, 2,
    {0, {}, {{0, 0, 1}}, 0, 0, 0, 0, 0, 0, nullptr, false},
    Rcs::Own};
// clang-format on

// Shared by every configuration.
const double CW_ZPOS = 0.1, CW_ZNEG = 0.3, CW_X = 1.4, CW_Y = 1.4;
const VECTOR3 ROT_DRAG = {{0.7, 0.7, 1.2}};
const double PITCH_MOMENT_SCALE = 1e-6;
const double BANK_MOMENT_SCALE = 1e-6;
const double TRIM_SCALE = 0.05;
const VECTOR3 TAIL_TOUCHDOWN[3] = {{{0, -1, -3}}, {{-0.7, 0.7, -3}}, {{0.7, 0.7, -3}}};
const VECTOR3 PILOT_EYE = {{0, -0.04, 6.62}};

// Exhaust streams of the deorbit engines.
PARTICLESTREAMSPEC deorbitStreamSpec() {
    // clang-format off
    PARTICLESTREAMSPEC s = {
        0, 0.5, 3.0, 500.0, 0.0, 1.0, 50.0, 0.0,
        PARTICLESTREAMSPEC::EMISSIVE, PARTICLESTREAMSPEC::LVL_FLAT, 1.0, 1.0,
        PARTICLESTREAMSPEC::ATM_FLAT, 0.3, 0.3, nullptr};
    // clang-format on
    return s;
}

// Own empty mass of the configuration, the payload stack and the captured vessel.
void applyEmptyMass(Quorvel& q, const Variant& v) {
    q.SetEmptyMass(v.emptyMass + q.GetPayloadMass() + q.capturedPayloadMass);
}

void applyVariant(Quorvel& q, const Variant& v) {
    const MainEngines& e = v.engines;

    q.ClearPayloadMeshes();
    q.ClearThrusterDefinitions();

    SURFHANDLE flameTex =
        e.flameTexture ? oapiRegisterExhaustTexture(ApiText(e.flameTexture)) : q.exhaustTex;
    PARTICLESTREAMSPEC streamSpec = deorbitStreamSpec();
    if (e.streams) streamSpec.tex = oapiRegisterParticleTexture(ApiText("Contrail2"));

    q.SetSize(v.size);
    applyEmptyMass(q, v);
    q.SetTouchdownPoints(TAIL_TOUCHDOWN[0], TAIL_TOUCHDOWN[1], TAIL_TOUCHDOWN[2]);
    q.SetPMI(v.pmi);
    q.SetCrossSections(v.crossSections);
    q.SetCW(CW_ZPOS, CW_ZNEG, CW_X, CW_Y);
    q.SetRotDrag(ROT_DRAG);
    q.SetPitchMomentScale(PITCH_MOMENT_SCALE);
    q.SetBankMomentScale(BANK_MOMENT_SCALE);
    q.SetTrimScale(TRIM_SCALE);
    q.SetCameraOffset(PILOT_EYE);

    q.BuildMeshList();
    q.AddPayloadMeshes();
    q.SetOwnMeshVisibility();

    for (int i = 0; i < TANK_COUNT; ++i) {
        PROPELLANT_HANDLE& tank = q.*TANKS[i].handle;
        if (v.tanks[i] == TankRule::Delete && tank) {
            q.DelPropellantResource(tank);
        } else if (v.tanks[i] == TankRule::Create && !tank) {
            tank = q.CreatePropellantResource(TANKS[i].maxMass, TANKS[i].maxMass, 1.0);
        }
    }
    q.SetDefaultPropellantResource(q.*TANKS[v.defaultTank].handle);

    for (int i = 0; i < 4; ++i)
        q.mainThrusters[i] = nullptr;
    if (e.count > 0) {
        PROPELLANT_HANDLE tank = q.*TANKS[e.tank].handle;
        for (int i = 0; i < e.count; ++i) {
            q.mainThrusters[i] =
                q.CreateThruster(e.pos[i], e.dir, e.maxThrust, tank, e.isp, e.ispRef, P_REF);
        }
        if (e.streams) {
            for (int i = 0; i < e.count; ++i) {
                q.deorbitStreams[i] = q.AddExhaustStream(q.mainThrusters[i], e.pos[i], &streamSpec);
            }
        }
        q.mainGroup = q.CreateThrusterGroup(q.mainThrusters, e.count, THGROUP_MAIN);
        for (int i = 0; i < e.count; ++i) {
            UINT id = q.AddExhaust(q.mainThrusters[i], e.flameLength, e.flameWidth, flameTex);
            if (e.streams) q.deorbitExhausts[i] = id;
        }
    } else {
        q.mainGroup = nullptr;
    }

    if (v.rcs == Rcs::Launch) {
        q.CreateLaunchRcs();
    } else {
        q.CreateOwnRcs();
    }
    q.EnableTransponder(true);
}

// The launch stack's variant, null for an upper stage outside the three kinds.
const Variant* launchVariant(int32_t upperStage) {
    const Variant* variants[] = {&TRANSTAGE, &CENTAUR, &CHARIOT};
    if (upperStage < STAGE_TRANSTAGE || upperStage > STAGE_CHARIOT) return nullptr;
    return variants[upperStage - STAGE_TRANSTAGE];
}

} // namespace

void Quorvel::ApplyConfiguration() {
    if (configuration == CONFIG_LAUNCH) {
        ConfigureLaunchStack();
    } else if (configuration == CONFIG_DEORBIT) {
        ConfigureDeorbitStack();
    } else {
        ConfigureSolo();
    }
}

void Quorvel::ConfigureLaunchStack() {
    if (const Variant* v = launchVariant(upperStage)) applyVariant(*this, *v);
}

void Quorvel::ConfigureDeorbitStack() {
    applyVariant(*this, DEORBIT);
    // A terminated burn stays terminated when the motors are rebuilt.
    if (thrustTerminated) ReduceDeorbitThrust();
}

void Quorvel::ConfigureSolo() {
    applyVariant(*this, SOLO);
}

void Quorvel::ApplyEmptyMass() {
    if (configuration == CONFIG_LAUNCH) {
        if (const Variant* v = launchVariant(upperStage)) applyEmptyMass(*this, *v);
    } else if (configuration == CONFIG_DEORBIT) {
        applyEmptyMass(*this, DEORBIT);
    } else {
        applyEmptyMass(*this, SOLO);
    }
}
