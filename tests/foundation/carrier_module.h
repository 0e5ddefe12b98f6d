// Test fixture: a small carrier vessel on the common vessel base, built as the
// module "TestCarrier". It drives the base from its callbacks in the order the
// real modules do, and keeps what the tests look at in plain members. Like the
// spaceplane it connects to the sound service in its constructor and loads a
// wave there. Keys: J arms (0, 0.25, 0) and releases the top member, K
// releases, A arms (3, 0, 0), S plays the wave.
#pragma once

#include "common_vessel_ex.h"

class TestCarrier final : public COMMON_VESSEL_EX {
  public:
    explicit TestCarrier(OBJHANDLE hVessel);

    void clbkSetClassCaps(FILEHANDLE cfg) override;
    void clbkLoadStateEx(FILEHANDLE scn, void* status) override;
    void clbkSaveState(FILEHANDLE scn) override;
    void clbkPostStep(double simt, double simdt, double mjd) override;
    int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) override;
    void HandleMessage(const char* keyword, const char* text) override;

    // Clears the meshes, adds the two own meshes and the members', and sets
    // the empty mass to the own mass plus the members'.
    void RebuildMeshes();

    static constexpr double OWN_MASS = 1000.0;
    static constexpr int WAVE = 7;

    MESHHANDLE hHull;
    MESHHANDLE hDeck;
    int soundId;
    char msgName[MESSAGE_NAME_SIZE]; // last message seen by the post-step
    char msgText[MESSAGE_TEXT_SIZE];
    int messagesActedOn; // post-steps in which something arrived
    int handled;         // HandleMessage calls
    char handledKeyword[128];
    char handledText[MESSAGE_TEXT_SIZE];
    VESSEL* lastReleased; // result of the last release key
    int releases;         // release keys handled
};
