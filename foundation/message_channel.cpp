// The message channel through the outside message module "Modules\hailpost".
// Its exports are resolved afresh at every call.
#include <cstring>

#include "bounded_text.h"
#include "common_vessel_ex.h"
#include "library_export.h"

namespace {

// Passes texts between vessels through exports of the message module, and does nothing when the
// module or the export is absent. PollMessages drains the queue in a loop and gives each text to
// DispatchPayloadLine, so one poll can change the member table several times before it returns.
typedef void (*SendCMessageFn)(VESSEL* to, const char* name, const char* text);
typedef int (*CheckCMessageFn)(VESSEL* self, char* name, char* text);

} // namespace

void COMMON_VESSEL_EX::SendVesselMessage(VESSEL* to, const char* name, const char* text) {
    if (!hMessageModule) return;
    SendCMessageFn send = ResolveExport<SendCMessageFn>(hMessageModule, "SendCMessage");
    if (!send) return;
    send(to, name ? name : "", text ? text : "");
}

bool COMMON_VESSEL_EX::PollMessages(char* name, char* text) {
    if (!hMessageModule) return false;
    CheckCMessageFn check = ResolveExport<CheckCMessageFn>(hMessageModule, "CheckCMessage");
    if (!check) return false;

    char msgName[MESSAGE_NAME_SIZE];
    char msgText[MESSAGE_TEXT_SIZE];
    bool received = false;
    for (;;) {
        // Emptied on every pass, so a call that writes nothing does not repeat the previous
        // message.
        msgName[0] = '\0';
        msgText[0] = '\0';
        int result = check(this, msgName, msgText);
        msgName[MESSAGE_NAME_SIZE - 1] = '\0';
        msgText[MESSAGE_TEXT_SIZE - 1] = '\0';
        // A result of -1 drops the text, while another negative result still has its text
        // dispatched before the check below ends the loop.
        if (result != -1 && msgText[0] != '\0') {
            DispatchPayloadLine(msgName, msgText);
            if (name && text) {
                CopyBounded(name, MESSAGE_NAME_SIZE, msgName);
                CopyBounded(text, MESSAGE_TEXT_SIZE, msgText);
            }
            received = true;
        }
        if (result < 0) return received;
    }
}
