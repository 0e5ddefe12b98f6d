// Module entry points, construction and class set-up of the crew member.
#include "crew_member.h"

#include <new>

#include "orbiter_sound.h"

namespace {

// Position in metres and thrust direction, both in the vessel's own frame; the direction is the
// way the body is pushed, not the way the exhaust goes.
struct ThrusterSpec {
    VECTOR3 pos;
    VECTOR3 dir;
};

// The twenty attitude thrusters, in creation order.
const ThrusterSpec kThrusters[CREW_THRUSTER_COUNT] = {
    {{{-0.15, 0.5, -0.1}}, {{0, 0, 1}}},  {{{0.15, 0.5, -0.1}}, {{0, 0, 1}}},
    {{{-0.15, -0.5, -0.1}}, {{0, 0, 1}}}, {{{0.15, -0.5, -0.1}}, {{0, 0, 1}}},
    {{{-0.15, 0.5, 0.1}}, {{0, 0, -1}}},  {{{0.15, 0.5, 0.1}}, {{0, 0, -1}}},
    {{{-0.15, -0.5, 0.1}}, {{0, 0, -1}}}, {{{0.15, -0.5, 0.1}}, {{0, 0, -1}}},
    {{{-0.15, 0.5, -0.1}}, {{1, 0, 0}}},  {{{0.15, 0.5, -0.1}}, {{-1, 0, 0}}},
    {{{-0.15, -0.5, -0.1}}, {{1, 0, 0}}}, {{{0.15, -0.5, -0.1}}, {{-1, 0, 0}}},
    {{{-0.15, -0.5, 0.1}}, {{0, 1, 0}}},  {{{0.15, -0.5, 0.1}}, {{0, 1, 0}}},
    {{{-0.15, -0.5, -0.1}}, {{0, 1, 0}}}, {{{0.15, -0.5, -0.1}}, {{0, 1, 0}}},
    {{{-0.15, 0.5, 0.1}}, {{0, -1, 0}}},  {{{0.15, 0.5, 0.1}}, {{0, -1, 0}}},
    {{{-0.15, 0.5, -0.1}}, {{0, -1, 0}}}, {{{0.15, 0.5, -0.1}}, {{0, -1, 0}}},
};

// At full thrust one thruster burns 10 / 1200, about 0.0083 kg/s; the four of the forward group
// together push with 40 N.
const double kThrust = 10.0;   // N, every thruster
const double kIsp = 1200.0;    // m/s vacuum
const double kPRef = 101400.0; // Pa

// A thruster may serve several groups: number 1 is in forward, pitch down and yaw right. Rotation
// groups pair opposite pushes so that the net force is zero: bank left fires 10 (top, towards -x)
// and 11 (bottom, towards +x).
struct GroupSpec {
    THGROUP_TYPE type;
    int count;
    int members[4]; // thruster numbers, counted from 1
};

// The twelve thruster groups, in creation order. Yaw right pushes the left side
// forward and the right side back, so the nose turns right.
const GroupSpec kGroups[] = {
    {THGROUP_ATT_FORWARD, 4, {1, 2, 3, 4}},   {THGROUP_ATT_BACK, 4, {5, 6, 7, 8}},
    {THGROUP_ATT_UP, 4, {13, 14, 15, 16}},    {THGROUP_ATT_DOWN, 4, {17, 18, 19, 20}},
    {THGROUP_ATT_RIGHT, 2, {9, 11}},          {THGROUP_ATT_LEFT, 2, {10, 12}},
    {THGROUP_ATT_PITCHDOWN, 4, {1, 2, 7, 8}}, {THGROUP_ATT_PITCHUP, 4, {3, 4, 5, 6}},
    {THGROUP_ATT_YAWRIGHT, 4, {1, 3, 6, 8}},  {THGROUP_ATT_YAWLEFT, 4, {2, 4, 5, 7}},
    {THGROUP_ATT_BANKLEFT, 2, {10, 11}},      {THGROUP_ATT_BANKRIGHT, 2, {9, 12}},
};

} // namespace

// Only neutral values are set here; mesh, masses and offsets come from the class file, and the
// tank, thrusters and attachment points are created in clbkSetClassCaps.
CREW_MEMBER::CREW_MEMBER(OBJHANDLE hVessel, int flightmodel)
    : VESSEL2(hVessel, flightmodel), tank(nullptr), loadedFromScenario(false), seatPoint(nullptr),
      leftHandPoint(nullptr), rightHandPoint(nullptr), meshHandle(nullptr), grabPrompt(false),
      showAttachments(true), useNumPad(false), seatOffset(_V(0, 0, 0)), leftHandOffset(_V(0, 0, 0)),
      rightHandOffset(_V(0, 0, 0)), soundId(-1), leftLoad(0.0), rightLoad(0.0), maxFuel(0.0),
      dryMass(0.0) {
    for (THRUSTER_HANDLE& th : thrusters)
        th = nullptr;
    for (bool& cmd : walkCmd)
        cmd = false;
}

CREW_MEMBER::~CREW_MEMBER() = default;

void CREW_MEMBER::clbkSetClassCaps(FILEHANDLE cfg) {
    // The sound id has to exist before the class file is read, because an Ambiance line uses it
    // and switches the ambiance option off again.
    soundId = ConnectToOrbiterSoundDLL3(GetHandle());
    SoundOptionOnOff3(soundId, SOUND_OPTION_AMBIANCE, true);

    char* line = nullptr;
    // The whole file is read before the Define calls, which use its values whatever the order of
    // its lines. A key that is absent leaves the constructor's value in place.
    while (oapiReadScenario_nextline(cfg, line))
        ReadClassLine(line);

    DefineBody();
    DefineThrusters();
    DefineAttachments();
}

void CREW_MEMBER::DefineBody() {
    SetSize(1.0);
    // The points lie 0.95 m below the origin, which sets the standing height, and up to 10 m out,
    // a base far wider than the body so that it does not tip easily.
    SetTouchdownPoints(_V(0, -0.95, 10), _V(-10, -0.95, -4), _V(10, -0.95, -4));
    SetSurfaceFrictionCoeff(0.3, 0.8);
    SetCameraOffset(_V(0, 0.75, 0));
    SetEmptyMass(dryMass);
    SetPMI(_V(0.35, 0.13, 0.35));
    SetCrossSections(_V(1.64, 0.77, 1.64));
    SetCW(0.3, 0.3, 0.3, 0.3);
    SetRotDrag(_V(0.7, 0.7, 1.2));
    // With both moment scales at zero and no lift function, airflow neither turns the body into
    // the wind in pitch or yaw nor lifts it.
    SetPitchMomentScale(0.0);
    SetBankMomentScale(0.0);
    SetLiftCoeffFunc(nullptr);
    AddMesh(meshHandle);
}

void CREW_MEMBER::DefineThrusters() {
    // The negative initial mass asks for a full tank.
    tank = CreatePropellantResource(maxFuel, -1.0, 1.0);
    for (int i = 0; i < CREW_THRUSTER_COUNT; ++i)
        thrusters[i] =
            CreateThruster(kThrusters[i].pos, kThrusters[i].dir, kThrust, tank, kIsp, 0.0, kPRef);
    for (const GroupSpec& group : kGroups) {
        THRUSTER_HANDLE members[4];
        // Group numbers count from 1 and the array from 0: the right group's 9 and 11 pick
        // thrusters[8] and thrusters[10].
        for (int k = 0; k < group.count; ++k)
            members[k] = thrusters[group.members[k] - 1];
        CreateThrusterGroup(members, group.count, group.type);
    }
}

void CREW_MEMBER::DefineAttachments() {
    // The seat point joins the crew member as child to another vessel; the hand points make it the
    // parent of what it holds.
    seatPoint = CreateAttachment(true, seatOffset, _V(0, 1, 0), _V(0, 0, 1), "BUTT", false);
    leftHandPoint =
        CreateAttachment(false, leftHandOffset, _V(0, 0, 1), _V(0, 1, 0), "HANL", false);
    rightHandPoint =
        CreateAttachment(false, rightHandOffset, _V(0, 0, 1), _V(0, 1, 0), "HANR", false);
}

// Hand loads, the grab prompt and the display switch are not written.
void CREW_MEMBER::clbkSaveState(FILEHANDLE scn) {
    VESSEL2::clbkSaveState(scn);
}

void CREW_MEMBER::clbkLoadStateEx(FILEHANDLE scn, void* status) {
    // Set even when the scenario block holds no lines.
    loadedFromScenario = true;
    char* line = nullptr;
    while (oapiReadScenario_nextline(scn, line))
        ParseScenarioLineEx(line, status);
}

DLLCLBK VESSEL* ovcInit(OBJHANDLE hvessel, int flightmodel) {
    return new (std::nothrow) CREW_MEMBER(hvessel, flightmodel);
}

DLLCLBK void ovcExit(VESSEL* vessel) {
    // The cast makes the delete run on the type that ovcInit created.
    if (vessel) delete static_cast<CREW_MEMBER*>(vessel);
}
