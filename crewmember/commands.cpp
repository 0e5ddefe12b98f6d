// The crew member's command keys.
#include <cstdio>

#include "crew_member.h"

int CREW_MEMBER::clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) {
    if (!down) return 0;
    oapiDebugString()[0] = '\0'; // every key press clears the debug line
    if (KEYMOD_SHIFT(kstate)) return 0;
    if (KEYMOD_CONTROL(kstate)) {
        if (key != OAPI_KEY_1) return 0;
        showAttachments = !showAttachments;
        return 1;
    }
    switch (key) {
    case OAPI_KEY_G:
        grabPrompt = true;
        return 1;
    case OAPI_KEY_1:
    case OAPI_KEY_2:
        if (!grabPrompt) return 0; // walking keys while the prompt is closed
        grabPrompt = false;
        GrabWithHand(key == OAPI_KEY_1 ? HAND_LEFT : HAND_RIGHT);
        return 1;
    case OAPI_KEY_E:
        BoardVessel();
        return 1;
    case OAPI_KEY_S:
        ToggleSeat();
        return 1;
    default:
        return 0;
    }
}
