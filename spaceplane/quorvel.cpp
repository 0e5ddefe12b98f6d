// Module entry points, construction and destruction of the spaceplane, and
// the callbacks that only apply the configuration.
#include "quorvel.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>

#include "api_text.h"
#include "orbiter_sound.h"

namespace {

// Mesh templates, in load order.
struct MeshTemplate {
    MESHHANDLE Quorvel::*member;
    const char* file;
};

const MeshTemplate MESH_TEMPLATES[] = {
    {&Quorvel::meshHull, "Quorvel/Quorvel"},
    {&Quorvel::meshBayDoor1, "Quorvel/QuorvelBay1"},
    {&Quorvel::meshBayDoor2, "Quorvel/QuorvelBay2"},
    {&Quorvel::meshTopHatch, "Quorvel/TopHatch"},
    {&Quorvel::meshEntryShield, "Quorvel/EntryShield"},
    {&Quorvel::meshMoose, "Quorvel/MOOSE"},
    {&Quorvel::meshPilot, "tarsel-eva1"},
    {&Quorvel::meshTransition, "Quorvel/TitanTransition"},
    {&Quorvel::meshTranstage, "Quorvel/QuorvelTranstage"},
    {&Quorvel::meshCentaur, "Quorvel/QuorvelCentaur"},
    {&Quorvel::meshChariot, "Quorvel/QuorvelChariot"},
    {&Quorvel::meshDummy1, "Quorvel/dummy1"},
    {&Quorvel::meshDummy2, "Quorvel/dummy2"},
    {&Quorvel::meshDummy3, "Quorvel/dummy3"},
    {&Quorvel::meshDummy4, "Quorvel/dummy4"},
    {&Quorvel::meshCockpit, "Quorvel/Quorvel_Pit"},
};

// Class-name markers, searched in this order on the upper-cased first
// CLASS_NAME_SCAN characters of the class name; the first found decides.
// An upper stage of 0 leaves the default kind.
struct ClassMarker {
    const char* marker;
    int32_t configuration;
    int32_t upperStage;
};

const ClassMarker CLASS_MARKERS[] = {
    {"QUORVELWTRANSTAGE", CONFIG_LAUNCH, 0},
    {"QUORVELWCENTAUR", CONFIG_LAUNCH, STAGE_CENTAUR},
    {"QUORVELWCHARIOT", CONFIG_LAUNCH, STAGE_CHARIOT},
    {"QUORVELWDEORBIT", CONFIG_DEORBIT, 0},
};
const char* const NO_SHIELD_MARKER = "QUORVELNOSHIELD";
const size_t CLASS_NAME_SCAN = 29;

// Sound waves, loaded right after connecting to the sound service.
struct WaveFile {
    int wave;
    const char* file;
};

const WaveFile WAVE_FILES[] = {
    {WAVE_GEAR, "Sound\\Quorvel\\gear.wav"},
    {WAVE_STAGE_SEP, "Sound\\Quorvel\\stg2sep.wav"},
    {WAVE_SHIELD_SEP, "Sound\\Quorvel\\fasep.wav"},
};
const int WAVE_TYPE = VESSEL_WAVE_TYPE;

// Reentry glow around the hull.
// Flags, source size and rate, ejection velocity and spread, lifetime, growth
// rate, atmospheric slowdown; lighting, level mapping and levels, atmospheric
// mapping and limits, texture.
// clang-format off
const PARTICLESTREAMSPEC REENTRY_GLOW = {
    0, 20.0, 20.0, 0.0, 0.03, 0.5, 100.0, 3.0,
    PARTICLESTREAMSPEC::DIFFUSE, PARTICLESTREAMSPEC::LVL_FLAT, 1.0, 1.0,
    PARTICLESTREAMSPEC::ATM_PLIN, 6e7, 1.2e8, nullptr};
// clang-format on

// Placeholder for the attitude-indicator components until the animations are
// created.
const MGROUP_ROTATE NO_ROTATION(0, nullptr, 0, _V(0, 0, 0), _V(1, 0, 0), 0.0f);

} // namespace

Quorvel::Quorvel(OBJHANDLE hVessel)
    : COMMON_VESSEL_EX(hVessel), adiComponents{NO_ROTATION, NO_ROTATION, NO_ROTATION} {
    LoadMeshTemplates();

    exhaustTex = oapiRegisterExhaustTexture(ApiText("RealExhaust"));
    rcsExhaustTex = oapiRegisterExhaustTexture(ApiText("exhaust_atrcs"));

    gearState = doorsState = brakesState = hatchState = PART_AT_0;
    gearPos = doorsPos = brakesPos = hatchPos = 0.0;
    upperStageTank = rcsTank = deorbitTank = nullptr;
    for (int i = 0; i < 4; ++i) {
        mainThrusters[i] = nullptr;
        deorbitExhausts[i] = 0;
        deorbitStreams[i] = nullptr;
    }
    mainGroup = nullptr;
    configuration = CONFIG_SOLO;
    animRudder1 = animRudder2 = animAileron2 = animAileron1 = 0;
    animElevator1 = animElevator2 = animElevatorTrim1 = animElevatorTrim2 = 0;
    animGear = animBayDoors = animBrakes = animHatch = 0;
    animAdiPitch = animAdiBank = animAdiHeading = 0;
    adiPitch = adiBank = 0.5;
    adiHeading = 0.0;
    brakesOn = shieldGone = deorbitFired = thrustTerminated = false;
    ejected = evaActive = lowSpeedStart = startSpeedChecked = false;
    autopilotOn = false;
    firstStep = false;
    soundId = -1;
    upperStage = STAGE_TRANSTAGE;
    capturedPayload = nullptr;
    capturedPayloadIface = nullptr;
    capturedPayloadMass = 0.0;
    payloadDock = nullptr;
    vcMfdSpec.nmesh = 0;
    vcMfdSpec.ngroup = 202;
    std::memset(msgName, 0, sizeof msgName);
    std::memset(msgText, 0, sizeof msgText);

    CreateAttachments();
    SelectConfigurationFromClassName();

    soundId = ConnectToOrbiterSoundDLL3(GetHandle());
    LoadSounds();

    PollMessages();

    CreateAnimations();
    CreateAerodynamics();
    CreateReentryGlow();

    firstStep = true;
}

// The message buffers are members; the base releases the message module.
Quorvel::~Quorvel() = default;

void Quorvel::LoadMeshTemplates() {
    for (const MeshTemplate& t : MESH_TEMPLATES) {
        this->*t.member = oapiLoadMeshGlobal(t.file);
    }
}

void Quorvel::SelectConfigurationFromClassName() {
    char name[CLASS_NAME_SCAN + 1];
    const char* className = GetClassNameA();
    std::strncpy(name, className ? className : "", CLASS_NAME_SCAN);
    name[CLASS_NAME_SCAN] = '\0';
    for (char* c = name; *c; ++c) {
        *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    }

    for (const ClassMarker& m : CLASS_MARKERS) {
        if (std::strstr(name, m.marker)) {
            configuration = m.configuration;
            if (m.upperStage != 0) upperStage = m.upperStage;
            shieldGone = false;
            return;
        }
    }
    configuration = CONFIG_SOLO;
    shieldGone = std::strstr(name, NO_SHIELD_MARKER) != nullptr;
}

void Quorvel::LoadSounds() {
    for (const WaveFile& w : WAVE_FILES) {
        RequestLoadVesselWave3(soundId, w.wave, w.file, WAVE_TYPE);
    }
}

void Quorvel::CreateReentryGlow() {
    PARTICLESTREAMSPEC glow = REENTRY_GLOW;
    AddReentryStream(&glow);
    SURFHANDLE tex = oapiRegisterReentryTexture(ApiText("reentry"));
    SetReentryTexture(tex, 6e6, 1.0, 1.0);
}

void Quorvel::clbkSetClassCaps(FILEHANDLE) {
    PollMessages();
    ApplyConfiguration();
}

void Quorvel::clbkVisualCreated(VISHANDLE, int) {
    ApplyConfiguration();
}

void Quorvel::clbkVisualDestroyed(VISHANDLE, int) {
    ApplyConfiguration();
}

DLLCLBK VESSEL* ovcInit(OBJHANDLE hVessel, int /*flightModel*/) {
    return new (std::nothrow) Quorvel(hVessel);
}

DLLCLBK void ovcExit(VESSEL* vessel) {
    if (vessel) delete static_cast<Quorvel*>(vessel);
}
