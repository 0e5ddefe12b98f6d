// BAYUNIT: a vessel that rides in the spaceplane's payload bay, with a member
// table of its own and one moving part. Built twice from the same sources:
// Bayunit (a door) and Quorvel_SigInt (an antenna that deploys and can be
// jettisoned); bay_variant.h holds everything that differs.
#pragma once

#include "Orbitersdk.h"
#include "bay_variant.h"
#include "common_vessel_ex.h"
#include "moving_part.h"

// Position change per second of simulation time: a full stroke takes about 14 s.
const double BAY_PART_RATE = 0.07125;

class BAYUNIT final : public COMMON_VESSEL_EX {
  public:
    BAYUNIT(OBJHANDLE hVessel, int flightmodel);
    ~BAYUNIT();

    void clbkSetClassCaps(FILEHANDLE cfg) override;
    void clbkSaveState(FILEHANDLE scn) override;
    void clbkLoadStateEx(FILEHANDLE scn, void* status) override;
    void clbkPostStep(double simt, double simdt, double mjd) override;
    void clbkVisualCreated(VISHANDLE vis, int refcount) override;
    void clbkVisualDestroyed(VISHANDLE vis, int refcount) override;
    int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) override;

    void ToggleDoors();
    void StepDoors();
    void BuildMeshes();
    void JettisonAntenna();

  private:
    bool HasAntenna() const { return variant.antennaMesh != nullptr; }
    // What the K key and the bay-door message do in this build.
    void RevertProtrusion();
    void CreateMovingPart();
    // Stops the deploy animation from acting on mesh index 1 once the antenna
    // is gone; the animation itself keeps its state.
    void DropAntennaAnimation();

    const BAY_VARIANT& variant;

    int doorState;
    UINT doorAnim;
    double doorPosition;
    MESHHANDLE hBayMesh;
    MESHHANDLE hAntennaMesh;
    char msgName[MESSAGE_NAME_SIZE];
    char msgText[MESSAGE_TEXT_SIZE];
    bool antennaGone;
    ANIMATIONCOMPONENT_HANDLE animParts[MAX_BAY_ANIM_STEPS];
};
