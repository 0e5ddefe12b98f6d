// Module entry points, construction, meshes and the moving part.
#include "bayunit.h"

#include <new>

#include "separated_vessel.h"

BAYUNIT::BAYUNIT(OBJHANDLE hVessel, int /*flightmodel*/)
    : COMMON_VESSEL_EX(hVessel), variant(BayVariant()) {
    hBayMesh = oapiLoadMeshGlobal(variant.bayMesh);
    hAntennaMesh = HasAntenna() ? oapiLoadMeshGlobal(variant.antennaMesh) : nullptr;
    doorPosition = 0.0;
    doorState = PART_AT_0;
    doorAnim = 0;
    antennaGone = false;
    // Null marks an unused slot: the door build fills one of the two, and DropAntennaAnimation
    // skips nulls.
    for (ANIMATIONCOMPONENT_HANDLE& part : animParts)
        part = nullptr;

    PollMessages();
    CreateMovingPart();
    ToggleDoors(); // a new bay module starts opening
    msgName[0] = '\0';
    msgText[0] = '\0';
}

BAYUNIT::~BAYUNIT() = default;

void BAYUNIT::CreateMovingPart() {
    // This state describes the meshes as loaded, not the current position: the antenna build
    // passes 1.0 while doorPosition starts at 0.0, and StepDoors later applies the position.
    doorAnim = CreateAnimation(variant.animInitialState);
    for (int i = 0; i < variant.animStepCount && i < MAX_BAY_ANIM_STEPS; ++i) {
        const BAY_ANIM_STEP& step = variant.animSteps[i];
        animParts[i] = AddAnimationComponent(doorAnim, step.state0, step.state1, step.transform);
    }
}

void BAYUNIT::DropAntennaAnimation() {
    for (ANIMATIONCOMPONENT_HANDLE& part : animParts) {
        if (part) DelAnimationComponent(doorAnim, part);
        part = nullptr;
    }
}

// Append order gives the mesh indices that the transforms name: bay 0, antenna 1. Once the antenna
// is gone a payload mesh can take index 1, so the antenna's animation components have to go too.
void BAYUNIT::BuildMeshes() {
    ClearPayloadMeshes();
    meshList.Append(hBayMesh, _V(0, 0, 0));
    if (HasAntenna() && !antennaGone) meshList.Append(hAntennaMesh, _V(0, 0, 0));
    AddPayloadMeshes(_V(0, 0, 0));
}

void BAYUNIT::ToggleDoors() {
    ToggleMovingPart(doorState);
}

void BAYUNIT::StepDoors() {
    if (StepMovingPart(doorState, doorPosition, oapiGetSimStep() * BAY_PART_RATE))
        SetAnimation(doorAnim, doorPosition);
}

// An antenna the host does not create stays on the bay.
void BAYUNIT::JettisonAntenna() {
    if (!HasAntenna() || antennaGone) return;

    VESSELSTATUS vs;
    GetStatus(vs);
    Local2Rel(_V(0, 0, 0), vs.rpos);
    VECTOR3 push;
    // The push is 0.25 m/s along the bay's own y axis, turned into the global frame that rvel
    // uses.
    GlobalRot(_V(0, 0.25, 0), push);
    vs.rvel += push;
    vs.vrot = _V(0, 0, 0);

    char name[VESSEL_NAME_SIZE];
    if (!CreateUnderFreeName(GetName(), variant.antennaSuffix, variant.antennaClass, vs, name))
        return;
    // Set only after creation succeeds, and before BuildMeshes, which reads it to leave the
    // antenna out.
    antennaGone = true;

    DropAntennaAnimation();
    BuildMeshes();
}

void BAYUNIT::RevertProtrusion() {
    if (HasAntenna())
        JettisonAntenna();
    else
        ToggleDoors();
}

DLLCLBK VESSEL* ovcInit(OBJHANDLE hvessel, int flightmodel) {
    // Returns null when memory runs out, instead of throwing into the host.
    return new (std::nothrow) BAYUNIT(hvessel, flightmodel);
}

DLLCLBK void ovcExit(VESSEL* vessel) {
    if (vessel) delete static_cast<BAYUNIT*>(vessel);
}
