// The Quorvel spaceplane: one vessel class flown in three configurations
// (launch stack, deorbit stack, alone). Its implementation is split into
// files by concern; every file includes this header.
#pragma once

#include <cstdint>

#include "Orbitersdk.h"
#include "common_vessel_ex.h"
#include "moving_part.h"
#include "separated_vessel.h"

// Configuration numbers.
const int32_t CONFIG_LAUNCH = 0;
const int32_t CONFIG_DEORBIT = 1;
const int32_t CONFIG_SOLO = 2;

// Upper stage kinds of the launch stack.
const int32_t STAGE_TRANSTAGE = 1;
const int32_t STAGE_CENTAUR = 2;
const int32_t STAGE_CHARIOT = 3;

// Moving-part states.

// Sound waves the spaceplane loads at construction.
const int WAVE_GEAR = 20;
const int WAVE_STAGE_SEP = 24;
const int WAVE_SHIELD_SEP = 25;

// A body that leaves the spaceplane as a vessel of its own: name suffix,
// class, separation point P and added velocity V in the spaceplane frame,
// spin W, and the values written into the state record. A negative fuel,
// engine level or status keeps the spaceplane's own value.
struct SeparatedBody {
    const char* suffix;
    const char* className;
    VECTOR3 point;
    VECTOR3 velocity;
    bool keepSpin;
    VECTOR3 spin;
    double fuel;
    double engineLevel;
    int status;
};

class Quorvel final : public COMMON_VESSEL_EX {
  public:
    explicit Quorvel(OBJHANDLE hVessel);
    ~Quorvel();

    // ---- host callbacks, in the order of the host's callback table
    void clbkSetClassCaps(FILEHANDLE cfg) override;
    void clbkSaveState(FILEHANDLE scn) override;
    void clbkLoadStateEx(FILEHANDLE scn, void* status) override;
    void clbkPostStep(double simt, double simdt, double mjd) override;
    void clbkVisualCreated(VISHANDLE vis, int refcount) override;
    void clbkVisualDestroyed(VISHANDLE vis, int refcount) override;
    int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) override;
    bool clbkLoadVC(int id) override;
    using VESSEL3::clbkDrawHUD;
    bool clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) override;

    // ---- construction steps (quorvel.cpp, meshes.cpp, animations.cpp, aero.cpp)
    void LoadMeshTemplates();
    void CreateAttachments();
    void SelectConfigurationFromClassName();
    void LoadSounds();
    void CreateAnimations();
    void CreateAerodynamics();
    void CreateReentryGlow();

    // ---- configurations (configuration.cpp)
    void ApplyConfiguration();
    void ConfigureLaunchStack();
    void ConfigureDeorbitStack();
    void ConfigureSolo();
    // Sets only the empty mass of the current configuration, nothing else.
    void ApplyEmptyMass();

    // ---- meshes and moving parts (meshes.cpp, animations.cpp)
    void BuildMeshList();
    void SetOwnMeshVisibility();
    void StepAnimations();
    void ToggleGear();
    void ToggleBayDoors();
    void ToggleBrakes();
    void ToggleHatch();
    void SetGearTouchdown(double gearPos);

    // ---- reaction control (rcs.cpp)
    void CreateLaunchRcs();
    void CreateOwnRcs();

    // ---- staging and jettison (staging.cpp)
    void SeparateStage();
    void JettisonShield();
    void SeparationState(const SeparatedBody& body, VESSELSTATUS& vs) const;
    // Creates the body under its derived name, or that name numbered when it
    // is taken (CreateUnderFreeName); null when nothing was created.
    OBJHANDLE CreateSeparatedBody(const SeparatedBody& body);

    // ---- flight step and autopilot (flight_step.cpp, autopilot.cpp)
    void FlightStep(double simt);
    void GuidanceStep();
    void TerminateThrust();
    void ReduceDeorbitThrust();

    // ---- keyboard commands (keys.cpp)
    int HandleKeyCommand(char* kstate);

    // ---- payload capture (capture.cpp)
    // Captures what lies at the bay point, looking afresh at every vessel (J).
    void ScanForPayload();
    // The same in a post-step: the vessels that carry a bolt are gathered once
    // per frame for all spaceplanes, so a fleet's first frame stays linear.
    void ScanForPayloadInFrame();
    // Once per frame: a captured vessel that no longer hangs at the bay point
    // (deleted, or detached by another module) leaves the empty mass.
    void DropMassOfLostPayload();

    // ---- crew (crew.cpp)
    void EjectPilot();
    void ToggleEva();
    // Creates the crew member under the name "-PLT" alone; null when the name
    // is taken or the host refused it.
    OBJHANDLE CreateEvaCrew();
    // This spaceplane's own crew member on EVA, or null: the vessel it
    // created, still alive under the crew name; after a scenario load (EVA
    // set, nothing remembered) the crew-member vessel under the crew name.
    OBJHANDLE OwnEvaCrew();
    void ForgetEvaCrew();

    // ---- members, in declaration order
    int32_t gearState;
    int32_t doorsState;
    int32_t brakesState;
    int32_t hatchState;
    PROPELLANT_HANDLE upperStageTank;
    PROPELLANT_HANDLE rcsTank;
    PROPELLANT_HANDLE deorbitTank;
    THRUSTER_HANDLE mainThrusters[4];
    THGROUP_HANDLE mainGroup;
    MESHHANDLE meshHull;
    MESHHANDLE meshBayDoor1;
    MESHHANDLE meshBayDoor2;
    MESHHANDLE meshTopHatch;
    MESHHANDLE meshEntryShield;
    MESHHANDLE meshMoose;
    MESHHANDLE meshPilot;
    MESHHANDLE meshTransition;
    MESHHANDLE meshTranstage;
    MESHHANDLE meshCentaur;
    MESHHANDLE meshChariot;
    MESHHANDLE meshDummy1;
    MESHHANDLE meshDummy2;
    MESHHANDLE meshDummy3;
    MESHHANDLE meshDummy4;
    MESHHANDLE meshCockpit;
    SURFHANDLE exhaustTex;
    SURFHANDLE rcsExhaustTex;
    int32_t configuration;
    UINT animRudder1, animRudder2;
    UINT animAileron2, animAileron1;
    UINT animElevator1, animElevator2;
    UINT animElevatorTrim1, animElevatorTrim2;
    UINT animGear, animBayDoors, animBrakes, animHatch;
    UINT animAdiPitch, animAdiBank, animAdiHeading;
    double gearPos, doorsPos, brakesPos, hatchPos;
    double adiPitch, adiBank, adiHeading;
    bool brakesOn;
    bool shieldGone;
    bool deorbitFired;
    bool thrustTerminated;
    bool ejected;
    bool evaActive;
    bool lowSpeedStart;
    bool startSpeedChecked;
    UINT deorbitExhausts[4];
    PSTREAM_HANDLE deorbitStreams[4];
    int soundId;
    ATTACHMENTHANDLE payloadAttach;
    OBJHANDLE capturedPayload;
    VESSEL* capturedPayloadIface;
    double capturedPayloadMass;
    DOCKHANDLE payloadDock;
    DOCKHANDLE dockPort;
    bool firstStep;
    bool autopilotOn;
    char msgName[MESSAGE_NAME_SIZE];
    char msgText[MESSAGE_TEXT_SIZE];
    int32_t upperStage;
    VCMFDSPEC vcMfdSpec;

    // Attitude-indicator animation components: built per vessel, they live as
    // long as the vessel because the host keeps pointers to them.
    MGROUP_ROTATE adiComponents[3];

    // ---- flight side: name of the captured vessel at its capture, so that a
    // vessel that later reuses its handle is not taken for it (capture.cpp, keys.cpp)
    char capturedPayloadName[256] = {};

    // ---- crew side: the crew member on EVA as created (crew.cpp), so that
    // another vessel under the crew name is never taken for it
    OBJHANDLE evaCrew = nullptr;
    VESSEL* evaCrewIface = nullptr;

    // ---- flight side: the host refused the shield's vessel (its class is
    // missing): the shield stays on rather than being asked for every frame
    bool shieldRefused = false;
};

// Airfoil coefficient callbacks of the wing and the fins (aero.cpp).
#include "aero.h"

// ---- flight side: bodies the spaceplane sheds (staging.cpp, crew.cpp)

// Rows of SEPARATED_BODIES, the table of every body that leaves the spaceplane.
enum SeparatedBodyId {
    BODY_TRANSTAGE,
    BODY_CENTAUR,
    BODY_CHARIOT,
    BODY_DEORBIT_STAGE,
    BODY_SHIELD,
    BODY_HATCH,
    BODY_PILOT,
    BODY_EVA_CREW,
    BODY_COUNT
};
extern const SeparatedBody SEPARATED_BODIES[BODY_COUNT];

// Writes the vessel's name followed by the suffix into name (VESSEL_NAME_SIZE
// characters); a name that does not fit is cut, always terminated.
void ComposeVesselName(const VESSEL& vessel, const char* suffix, char* name);
