// The TestCarrier fixture vessel: see carrier_module.h.
#include "carrier_module.h"

#include "bounded_text.h"
#include "orbiter_sound.h"

// Feeds scenario lines and incoming messages into the base's member table and rebuilds the mesh
// list and empty mass from it. Loading, a post-step in which something arrived and the release
// keys all end in RebuildMeshes, so what is drawn and weighed follows the slots. The release keys
// and HandleMessage also record their outcome in plain members for the tests to read.
TestCarrier::TestCarrier(OBJHANDLE hVessel)
    : COMMON_VESSEL_EX(hVessel), hHull(nullptr), hDeck(nullptr), soundId(-1), messagesActedOn(0),
      handled(0), lastReleased(nullptr), releases(0) {
    msgName[0] = msgText[0] = '\0';
    handledKeyword[0] = handledText[0] = '\0';
    hHull = oapiLoadMeshGlobal("TestCarrierHull");
    hDeck = oapiLoadMeshGlobal("TestCarrierDeck");
    soundId = ConnectToOrbiterSoundDLL3(GetHandle());
    RequestLoadVesselWave3(soundId, WAVE, "Sound\\Test\\carrier.wav", VESSEL_WAVE_TYPE);
    PollMessages();
}

// The append order fixes the mesh indices: hull 0, deck 1, members from 2 on. Clearing first keeps
// a second call from adding the same meshes again.
void TestCarrier::RebuildMeshes() {
    ClearPayloadMeshes();
    meshList.Append(hHull, _V(0, 0, 0));
    meshList.Append(hDeck, _V(0, 1, 0));
    AddPayloadMeshes();
    SetEmptyMass(OWN_MASS + GetPayloadMass());
}

void TestCarrier::clbkSetClassCaps(FILEHANDLE) {
    PollMessages();
    RebuildMeshes();
}

void TestCarrier::clbkLoadStateEx(FILEHANDLE scn, void* status) {
    char* line;
    while (oapiReadScenario_nextline(scn, line)) {
        // Both parsers get each line, whatever the first one made of it.
        ParsePayloadLine(line);
        ParseScenarioLineEx(line, status);
    }
    // One rebuild after the last line is enough, because the table is complete only then.
    RebuildMeshes();
}

void TestCarrier::clbkSaveState(FILEHANDLE scn) {
    SaveDefaultState(scn);
    SavePayloadStack(scn);
}

void TestCarrier::clbkPostStep(double, double, double) {
    // Cleared at each step, so both stay empty after a step in which nothing arrived.
    msgName[0] = msgText[0] = '\0';
    if (PollMessages(msgName, msgText)) {
        // This poll and the loop below drain what is still waiting. They pass no buffers, so
        // msgName and msgText keep what the first poll reported, and the count rises by one per
        // step, not per message.
        PollMessages();
        ++messagesActedOn;
        while (PollMessages()) {
        }
        RebuildMeshes();
    }
}

int TestCarrier::clbkConsumeBufferedKey(DWORD key, bool down, char*) {
    // Key-up events are left unhandled, so one press acts once.
    if (!down) return 0;
    switch (key) {
    case OAPI_KEY_J: // arm upwards and release, as the spaceplane does
        ArmReleaseVelocity(_V(0, 0.25, 0));
        [[fallthrough]];
    case OAPI_KEY_K: // release with whatever is armed
        lastReleased = ReleaseTopMember();
        // Counts handled key presses, including those where ReleaseTopMember returned null.
        ++releases;
        RebuildMeshes();
        return 1;
    case OAPI_KEY_S:
        PlayVesselWave3(soundId, WAVE);
        return 1;
    case OAPI_KEY_A: // arm a sideways velocity only
        ArmReleaseVelocity(_V(3, 0, 0));
        return 1;
    default:
        return 0;
    }
}

void TestCarrier::HandleMessage(const char* keyword, const char* text) {
    ++handled;
    // The size is that of the destination, so a long keyword is cut to 127 characters and the
    // terminator.
    CopyBounded(handledKeyword, sizeof(handledKeyword), keyword);
    CopyBounded(handledText, sizeof(handledText), text);
}
