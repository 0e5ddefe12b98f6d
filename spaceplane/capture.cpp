// Payload capture: a vessel whose "BOLT" point lies at the bay point is
// attached there, remembered, and hands its docking port to the spaceplane.
// Its mass stops counting once it no longer hangs at the bay point.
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

// The vessels that carry a "BOLT" parent point, in list order, gathered by one
// walk over the world and shared by every spaceplane that scans in the same
// frame. The list stays valid while the simulation time, the vessel count and
// the first and last vessel of the list are those of its walk: vessels created
// in the frame change the count, and a new world or a frame later changes the
// others. Attachment points come with a vessel's creation, so a vessel left
// out of the list cannot gain a bolt while the list stands.
struct BoltCarriers {
    static const int CAPACITY = 256;
    double simTime = 0.0;
    DWORD vesselCount = 0;
    OBJHANDLE first = nullptr;
    OBJHANDLE last = nullptr;
    bool valid = false;
    bool overflow = false; // more carriers than CAPACITY: scans walk every vessel
    int count = 0;
    OBJHANDLE vessels[CAPACITY] = {};
};

BoltCarriers boltCarriers;

bool isBolt(const char* id) {
    return id && std::strncmp(id, BOLT_ID, BOLT_ID_LEN) == 0;
}

bool carriesBolt(const VESSEL& v) {
    for (DWORD j = 0; j < v.AttachmentCount(true); ++j) {
        if (isBolt(v.GetAttachmentId(v.GetAttachmentHandle(true, j)))) return true;
    }
    return false;
}

bool describesWorldNow(const BoltCarriers& c) {
    const DWORD n = oapiGetVesselCount();
    return c.valid && c.simTime == oapiGetSimTime() && c.vesselCount == n &&
           c.first == oapiGetVesselByIndex(0) && c.last == oapiGetVesselByIndex(int(n) - 1);
}

void gatherBoltCarriers(BoltCarriers& c) {
    const DWORD n = oapiGetVesselCount();
    c.simTime = oapiGetSimTime();
    c.vesselCount = n;
    c.first = oapiGetVesselByIndex(0);
    c.last = oapiGetVesselByIndex(int(n) - 1);
    c.count = 0;
    c.overflow = false;
    for (DWORD i = 0; i < n && !c.overflow; ++i) {
        const OBJHANDLE h = oapiGetVesselByIndex(int(i));
        const VESSEL* v = h ? oapiGetVesselInterface(h) : nullptr;
        if (!v || !carriesBolt(*v)) continue;
        if (c.count == BoltCarriers::CAPACITY) {
            c.overflow = true;
        } else {
            c.vessels[c.count++] = h;
        }
    }
    c.valid = true;
}

// Captures h by each of its bolts that lies at the bay point, provided h is
// big enough to reach the bay point at all.
void examine(Quorvel& q, OBJHANDLE h, OBJHANDLE self, const VECTOR3& bay) {
    if (!h || h == self) return;
    VECTOR3 pos;
    oapiGetGlobalPos(h, &pos);
    if (!(oapiGetSize(h) > dist(pos, bay))) return;
    VESSEL* candidate = oapiGetVesselInterface(h);
    if (!candidate) return;

    for (DWORD j = 0; j < candidate->AttachmentCount(true); ++j) {
        ATTACHMENTHANDLE point = candidate->GetAttachmentHandle(true, j);
        if (!isBolt(candidate->GetAttachmentId(point))) continue;
        VECTOR3 local, dir, rot, global;
        candidate->GetAttachmentParams(point, local, dir, rot);
        candidate->Local2Global(local, global);
        if (dist(global, bay) < CAPTURE_DISTANCE) capture(q, h, candidate, point);
    }
}

// Looks at the listed carriers, or at every vessel when the list overflowed.
// Captures move payloads but create no vessels, so the list holds throughout.
void scan(Quorvel& q, const BoltCarriers& carriers) {
    VECTOR3 bay;
    q.Local2Global(BAY_POINT, bay);
    const OBJHANDLE self = q.GetHandle();
    if (carriers.overflow) {
        for (DWORD i = 0; i < oapiGetVesselCount(); ++i)
            examine(q, oapiGetVesselByIndex(int(i)), self, bay);
        return;
    }
    for (int k = 0; k < carriers.count; ++k)
        examine(q, carriers.vessels[k], self, bay);
}
} // namespace

void Quorvel::ScanForPayload() {
    gatherBoltCarriers(boltCarriers);
    scan(*this, boltCarriers);
}

void Quorvel::ScanForPayloadInFrame() {
    if (!describesWorldNow(boltCarriers)) gatherBoltCarriers(boltCarriers);
    scan(*this, boltCarriers);
}

void Quorvel::DropMassOfLostPayload() {
    if (capturedPayloadMass == 0.0 || GetAttachmentStatus(payloadAttach) == capturedPayload) return;
    capturedPayloadMass = 0.0;
    ApplyEmptyMass();
}
