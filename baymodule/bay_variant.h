// What tells the two builds of the bay module apart: the passenger bay with
// its door (Bayunit) and the signals bay with its jettisonable antenna
// (Quorvel_SigInt). The build picks one record; the class reads only it.
#pragma once

#include "Orbitersdk.h"

// One component of the moving part's animation: a transform description
// shared by every vessel of the module, and the animation positions it spans.
struct BAY_ANIM_STEP {
    MGROUP_TRANSFORM* transform;
    double state0;
    double state1;
};

const int MAX_BAY_ANIM_STEPS = 2;

struct BAY_VARIANT {
    const char* bayMesh;       // main mesh, always at index 0
    const char* antennaMesh;   // antenna at index 1 while attached; null: no antenna
    const char* antennaClass;  // class of the jettisoned antenna vessel
    const char* antennaSuffix; // appended to the bay's name for the antenna vessel
    double animInitialState;   // the state the meshes show as loaded
    const BAY_ANIM_STEP* animSteps;
    int animStepCount; // at most MAX_BAY_ANIM_STEPS
};

// The record of this build.
const BAY_VARIANT& BayVariant();
