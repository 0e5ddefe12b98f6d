// Animations of the spaceplane: creation from one table, the moving parts
// (gear, bay doors, speed brakes, hatch) and the attitude indicator.
#include "quorvel.h"

#include <algorithm>
#include <optional>

namespace {

// Animations in creation order with their initial states.
struct AnimationRow {
    UINT Quorvel::*id;
    double initialState;
};

const AnimationRow ANIMATIONS[] = {
    {&Quorvel::animGear, 0.0},          {&Quorvel::animBayDoors, 0.0},
    {&Quorvel::animHatch, 0.0},         {&Quorvel::animAdiHeading, 0.0},
    {&Quorvel::animAdiPitch, 0.5},      {&Quorvel::animAdiBank, 0.5},
    {&Quorvel::animElevator1, 0.5},     {&Quorvel::animElevator2, 0.5},
    {&Quorvel::animElevatorTrim1, 0.5}, {&Quorvel::animElevatorTrim2, 0.5},
    {&Quorvel::animAileron2, 0.5},      {&Quorvel::animAileron1, 0.5},
    {&Quorvel::animRudder1, 0.5},       {&Quorvel::animRudder2, 0.5},
    {&Quorvel::animBrakes, 0.0},
};

// Components in the order they are added. A rotation has reference point,
// axis (passed as written) and angle in degrees; a translation its shift.
// adiIndex >= 0 selects the vessel's own attitude-indicator component.
enum class Motion { Rotate, Translate };

struct ComponentRow {
    UINT Quorvel::*anim;
    UINT mesh;
    UINT group;
    Motion motion;
    VECTOR3 ref;
    VECTOR3 axisOrShift;
    double degrees;
    double phase0, phase1;
    int adiIndex;
};

const Motion ROT = Motion::Rotate;
const Motion MOVE = Motion::Translate;

const ComponentRow COMPONENTS[] = {
    // landing gear
    {&Quorvel::animGear, 7, 17, ROT, {{-2.0, -1.26, -2.64}}, {{0, 0, 1}}, -90, 0.05, 0.4, -1},
    {&Quorvel::animGear, 7, 5, MOVE, {{0, 0, 0}}, {{0, -0.71, 0}}, 0, 0.4, 0.9, -1},
    {&Quorvel::animGear, 7, 7, ROT, {{0, -1.1, 2.2}}, {{1, 0, 0}}, 70, 0.4, 0.95, -1},
    {&Quorvel::animGear, 7, 16, ROT, {{2.0, -1.26, -2.64}}, {{0, 0, 1}}, 90, 0.05, 0.4, -1},
    {&Quorvel::animGear, 7, 6, MOVE, {{0, 0, 0}}, {{0, -0.71, 0}}, 0, 0.4, 0.9, -1},
    {&Quorvel::animGear, 7, 8, ROT, {{0, -1.1, 2.2}}, {{1, 0, 0}}, 70, 0.4, 0.95, -1},
    {&Quorvel::animGear, 7, 4, MOVE, {{0, 0, 0}}, {{0, -0.6, 0}}, 0, 0.4, 0.9, -1},
    {&Quorvel::animGear, 7, 18, ROT, {{-0.2, -0.7, 11.0}}, {{0, 0.18, 0.85}}, -90, 0.1, 0.4, -1},
    {&Quorvel::animGear, 7, 0, ROT, {{0, -1.1, 9.0}}, {{1, 0, 0}}, 80, 0.5, 0.9, -1},
    // bay doors
    {&Quorvel::animBayDoors, 2, 0, ROT, {{-0.92, 0.13, 5.1}}, {{0, 0, 1}}, 130, 0.1, 0.9, -1},
    {&Quorvel::animBayDoors, 1, 0, ROT, {{0.92, 0.13, 5.1}}, {{0, 0, 1}}, -130, 0.1, 0.9, -1},
    // top hatch
    {&Quorvel::animHatch, 4, 0, ROT, {{0, 0.75, 6.78}}, {{1, 0, 0}}, 155, 0.1, 0.9, -1},
    // attitude indicator (per vessel)
    {&Quorvel::animAdiHeading, 0, 0, ROT, {{0, -0.232, 7.463}}, {{0, 1, 0}}, 360, 0, 1, 0},
    {&Quorvel::animAdiPitch, 0, 0, ROT, {{0, -0.232, 7.463}}, {{-1, 0, 0}}, 180, 0, 1, 1},
    {&Quorvel::animAdiBank, 0, 0, ROT, {{0, -0.232, 7.463}}, {{0, 0, -1}}, 360, 0, 1, 2},
    // control surfaces
    {&Quorvel::animElevator1, 7, 14, ROT, {{-4.2, -1.0, -0.42}}, {{1, 0, 0}}, 25, 0, 1, -1},
    {&Quorvel::animElevator2, 7, 15, ROT, {{4.2, -1.0, -0.42}}, {{-1, 0, 0}}, -25, 0, 1, -1},
    {&Quorvel::animElevatorTrim1, 7, 14, ROT, {{-4.2, -1.0, -0.42}}, {{1, 0, 0}}, 10, 0, 1, -1},
    {&Quorvel::animElevatorTrim2, 7, 15, ROT, {{4.2, -1.0, -0.42}}, {{1, 0, 0}}, 10, 0, 1, -1},
    {&Quorvel::animAileron2, 7, 14, ROT, {{-4.2, -1.0, -0.42}}, {{1, 0, 0}}, 20, 0, 1, -1},
    {&Quorvel::animAileron1, 7, 15, ROT, {{4.2, -1.0, -0.42}}, {{1, 0, 0}}, -20, 0, 1, -1},
    {&Quorvel::animRudder2, 7, 13, ROT, {{4.4, 0, -2.5}}, {{0, 1, 0}}, -30, 0, 1, -1},
    {&Quorvel::animRudder1, 7, 12, ROT, {{-4.4, 0, -2.5}}, {{0, 1, 0}}, -30, 0, 1, -1},
    // speed brakes
    {&Quorvel::animBrakes, 7, 13, ROT, {{4.4, 0, -2.5}}, {{0, 1, 0}}, -20, 0, 1, -1},
    {&Quorvel::animBrakes, 7, 12, ROT, {{-4.4, 0, -2.5}}, {{0, 1, 0}}, 20, 0, 1, -1},
};

const size_t COMPONENT_COUNT = sizeof COMPONENTS / sizeof COMPONENTS[0];

// Group of the attitude-indicator ball on the cockpit mesh.
UINT ADI_GROUP[1] = {0};

void setRotation(MGROUP_ROTATE& r, const ComponentRow& c, UINT* group) {
    r.mesh = c.mesh;
    r.grp = group;
    r.ngrp = 1;
    r.ref = c.ref;
    r.axis = c.axisOrShift;
    r.angle = static_cast<float>(c.degrees * RAD);
}

// Descriptions every spaceplane shares; the host keeps pointers to them, so
// they live as long as the module is loaded. Built on the first construction.
struct SharedComponents {
    bool built = false;
    UINT groups[COMPONENT_COUNT] = {};
    std::optional<MGROUP_ROTATE> rotations[COMPONENT_COUNT];
    std::optional<MGROUP_TRANSLATE> translations[COMPONENT_COUNT];
};

SharedComponents sharedComponents;

void buildSharedComponents() {
    SharedComponents& s = sharedComponents;
    if (s.built) return;
    for (size_t i = 0; i < COMPONENT_COUNT; ++i) {
        const ComponentRow& c = COMPONENTS[i];
        if (c.adiIndex >= 0) continue;
        s.groups[i] = c.group;
        if (c.motion == Motion::Rotate) {
            s.rotations[i].emplace(c.mesh, &s.groups[i], 1, c.ref, c.axisOrShift,
                                   static_cast<float>(c.degrees * RAD));
        } else {
            s.translations[i].emplace(c.mesh, &s.groups[i], 1, c.axisOrShift);
        }
    }
    s.built = true;
}

MGROUP_TRANSFORM* sharedComponent(size_t i) {
    if (sharedComponents.rotations[i]) return &*sharedComponents.rotations[i];
    if (sharedComponents.translations[i]) return &*sharedComponents.translations[i];
    return nullptr;
}

// The moving parts, stepped in this order, with their rates in position
// units per second.
struct MovingPart {
    int32_t Quorvel::*state;
    double Quorvel::*pos;
    UINT Quorvel::*anim;
    double rate;
    bool isHatch;
};

const MovingPart MOVING_PARTS[] = {
    {&Quorvel::gearState, &Quorvel::gearPos, &Quorvel::animGear, 0.25, false},
    {&Quorvel::doorsState, &Quorvel::doorsPos, &Quorvel::animBayDoors, 0.07125, false},
    {&Quorvel::brakesState, &Quorvel::brakesPos, &Quorvel::animBrakes, 0.25, false},
    {&Quorvel::hatchState, &Quorvel::hatchPos, &Quorvel::animHatch, 0.125, true},
};

// From rest at 0 or moving towards 0 a toggle starts a move towards 1;
// from anything else a move towards 0.

} // namespace

void Quorvel::CreateAnimations() {
    buildSharedComponents();
    for (const AnimationRow& a : ANIMATIONS) {
        this->*a.id = CreateAnimation(a.initialState);
    }
    for (size_t i = 0; i < COMPONENT_COUNT; ++i) {
        const ComponentRow& c = COMPONENTS[i];
        MGROUP_TRANSFORM* description = sharedComponent(i);
        if (c.adiIndex >= 0) {
            setRotation(adiComponents[c.adiIndex], c, ADI_GROUP);
            description = &adiComponents[c.adiIndex];
        }
        AddAnimationComponent(this->*c.anim, c.phase0, c.phase1, description);
    }
}

void Quorvel::StepAnimations() {
    adiPitch = GetPitch() / PI + 0.5;
    double heading = 0.0;
    oapiGetHeading(GetHandle(), &heading);
    adiHeading = heading / PI2;
    adiBank = GetBank() / PI2 + 0.5;
    SetAnimation(animAdiPitch, adiPitch);
    SetAnimation(animAdiBank, adiBank);
    SetAnimation(animAdiHeading, adiHeading);

    const double dt = oapiGetSimStep();
    for (const MovingPart& p : MOVING_PARTS) {
        if (p.isHatch && ejected) continue;
        double& pos = this->*p.pos;
        if (StepMovingPart(this->*p.state, pos, p.rate * dt)) SetAnimation(this->*p.anim, pos);
    }
}

void Quorvel::ToggleGear() {
    ToggleMovingPart(gearState);
}
void Quorvel::ToggleBayDoors() {
    ToggleMovingPart(doorsState);
}
void Quorvel::ToggleBrakes() {
    ToggleMovingPart(brakesState);
}
void Quorvel::ToggleHatch() {
    ToggleMovingPart(hatchState);
}

void Quorvel::SetGearTouchdown(double g) {
    double lift = (1.0 - g) * 0.6;
    SetTouchdownPoints(_V(0, lift - 1.8, 14), _V(-9.15, lift - 2.0, -3), _V(9.15, lift - 2.0, -3));
    SetSurfaceFrictionCoeff(0.1, 0.4);
}
