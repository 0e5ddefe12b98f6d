// Payload capture: a vessel whose "BOLT" point lies at the bay point is
// attached there, remembered, and hands its docking port to the spaceplane.
#include "quorvel.h"

#include <cstring>

namespace {
const VECTOR3 BAY_POINT = {{0, 0, 4.8}};
const double CAPTURE_DISTANCE = 0.25; // m, the bolt must lie closer to the bay point
const char* const BOLT_ID = "BOLT";
const size_t BOLT_ID_LEN = 4;

// Attaches h by its point bolt and takes over its docking port; a payload
// already held is only attached again (outside the first frame).
void capture(Quorvel& q, OBJHANDLE h, VESSEL* payload, ATTACHMENTHANDLE bolt) {
    const bool alreadyHeld = q.GetAttachmentStatus(q.payloadAttach) == h && !q.firstStep;
    q.AttachChild(h, q.payloadAttach, bolt);
    q.capturedPayloadMass = payload->GetMass();
    q.capturedPayload = h;
    q.capturedPayloadIface = payload;
    oapiGetObjectName(h, q.capturedPayloadName, static_cast<int>(sizeof q.capturedPayloadName));
    q.capturedPayloadName[sizeof q.capturedPayloadName - 1] = '\0';
    if (alreadyHeld) return;

    q.payloadDock = payload->GetDockHandle(0);
    if (q.payloadDock) {
        VECTOR3 pos, dir, rot;
        payload->GetDockParams(q.payloadDock, pos, dir, rot);
        pos.z += BAY_POINT.z;
        // A spaceplane that gave up its own port earlier gets a new one here.
        if (q.dockPort) {
            q.SetDockParams(q.dockPort, pos, dir, rot);
        } else {
            q.dockPort = q.CreateDock(pos, dir, rot);
        }
        payload->DelDock(q.payloadDock);
        q.payloadDock = nullptr;
    } else {
        q.Undock(ALLDOCKS, nullptr);
        if (q.dockPort) q.DelDock(q.dockPort);
        q.dockPort = nullptr;
    }
}
} // namespace

void Quorvel::ScanForPayload() {
    VECTOR3 bay;
    Local2Global(BAY_POINT, bay);
    const OBJHANDLE self = GetHandle();

    for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
        OBJHANDLE h = oapiGetVesselByIndex(static_cast<int>(i));
        if (!h || h == self) continue;
        VECTOR3 pos;
        oapiGetGlobalPos(h, &pos);
        if (!(oapiGetSize(h) > dist(pos, bay))) continue;
        VESSEL* candidate = oapiGetVesselInterface(h);
        if (!candidate) continue;

        for (DWORD j = 0; j < candidate->AttachmentCount(true); ++j) {
            ATTACHMENTHANDLE point = candidate->GetAttachmentHandle(true, j);
            const char* id = candidate->GetAttachmentId(point);
            if (!id || std::strncmp(id, BOLT_ID, BOLT_ID_LEN) != 0) continue;
            VECTOR3 local, dir, rot, global;
            candidate->GetAttachmentParams(point, local, dir, rot);
            candidate->Local2Global(local, global);
            if (dist(global, bay) < CAPTURE_DISTANCE) capture(*this, h, candidate, point);
        }
    }
}
