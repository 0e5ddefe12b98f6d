// CREW_MEMBER: a person in a space suit outside any vehicle. Floats on twenty
// small thrusters, walks on the ground, straps into seats of other vessels,
// boards the vessel it came from and holds other vessels in either hand.
#pragma once

#include "Orbitersdk.h"

// The value of pi the crew member's step and display arithmetic uses.
const double CREW_PI = 3.14159265358979;

const int CREW_THRUSTER_COUNT = 20;
const int CREW_WALK_KEYS = 9;

enum CREW_HAND { HAND_LEFT = 0, HAND_RIGHT = 1 };

class CREW_MEMBER final : public VESSEL2 {
  public:
    CREW_MEMBER(OBJHANDLE hVessel, int flightmodel);
    ~CREW_MEMBER();

    void clbkSetClassCaps(FILEHANDLE cfg) override;
    void clbkSaveState(FILEHANDLE scn) override;
    void clbkLoadStateEx(FILEHANDLE scn, void* status) override;
    void clbkPreStep(double simt, double simdt, double mjd) override;
    void clbkPostStep(double simt, double simdt, double mjd) override;
    void clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, HDC hDC) override;
    int clbkConsumeDirectKey(char* kstate) override;
    int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) override;

    // Class file (class_file.cpp): one line of the class configuration file.
    void ReadClassLine(const char* line);

    // Seats and boarding (seats.cpp).
    void ToggleSeat();
    void BoardVessel();
    void CreateDummy();

    // Hand grab (grab.cpp).
    void GrabWithHand(CREW_HAND hand);

    // Walking (walking.cpp): applies one pending walking command.
    void WalkStep(double dt);

    // Display (display.cpp).
    void DrawHands(HDC hDC, const HUDPAINTSPEC& hps);
    void DrawAttachmentDisplay(HDC hDC, const HUDPAINTSPEC& hps);

  private:
    // Defines body, tank, thrusters, groups and attachment points from the
    // fields read out of the class file.
    void DefineBody();
    void DefineThrusters();
    void DefineAttachments();

    // The hand point, offset and load of one hand.
    ATTACHMENTHANDLE HandPoint(CREW_HAND hand) const;
    const VECTOR3& HandOffset(CREW_HAND hand) const;
    double& HandLoad(CREW_HAND hand);
    // Empty mass from the own mass and both hand loads.
    void ApplyLoads() const;

  public:
    PROPELLANT_HANDLE tank;
    THRUSTER_HANDLE thrusters[CREW_THRUSTER_COUNT];
    bool loadedFromScenario;
    ATTACHMENTHANDLE seatPoint;
    ATTACHMENTHANDLE leftHandPoint;
    ATTACHMENTHANDLE rightHandPoint;
    MESHHANDLE meshHandle;
    bool walkCmd[CREW_WALK_KEYS];
    bool grabPrompt;
    bool showAttachments;
    bool useNumPad;
    VECTOR3 seatOffset;
    VECTOR3 leftHandOffset;
    VECTOR3 rightHandOffset;
    int soundId;
    double leftLoad;
    double rightLoad;
    double maxFuel;
    double dryMass;
};
