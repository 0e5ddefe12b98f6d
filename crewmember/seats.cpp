// Seats and boarding: strapping into another vessel's seat, ending the EVA.
#include <cstdio>
#include <cstring>

#include "crew_member.h"
#include "point_search.h"

namespace {

const int kDebugLength = 64;       // longest text this module writes to the debug line
const int kCarrierSuffix = 4;      // characters the carrier's name lacks of ours
const double kHeavyLoad = 100.0;   // kg; lighter held objects go aboard with the crew member
const double kBoardableSize = 2.0; // m; smaller vessels are boarded only as the carrier

void ShowDebug(const char* text) {
    std::snprintf(oapiDebugString(), kDebugLength, "%s", text);
}

} // namespace

void CREW_MEMBER::ToggleSeat() {
    VECTOR3 seatPos;
    Local2Global(seatOffset, seatPos);
    POINT_MATCH seat;
    if (!FindNearPoint(GetHandle(), seatPos, 1.0, false, true, seat)) return;

    if (GetAttachmentStatus(seatPoint) == seat.vessel) {
        seat.vi->DetachChild(seat.point, 0.0);
        ShowDebug("Unstrapped");
        return;
    }
    VESSELSTATUS status;
    GetStatus(status);
    if (status.status != 0) return;
    seat.vi->AttachChild(GetHandle(), seat.point, seatPoint);
    ShowDebug("Strapped in!");
    oapiSetFocusObject(seat.vessel);
}

void CREW_MEMBER::BoardVessel() {
    // The carrier's name is ours less its last four characters.
    char carrierName[256] = "";
    const char* ownName = GetName();
    const size_t ownLength = std::strlen(ownName);
    if (ownLength > static_cast<size_t>(kCarrierSuffix)) {
        size_t n = ownLength - kCarrierSuffix;
        if (n >= sizeof(carrierName)) n = sizeof(carrierName) - 1;
        std::memcpy(carrierName, ownName, n);
        carrierName[n] = '\0';
    }
    OBJHANDLE carrier = carrierName[0] ? oapiGetVesselByName(carrierName) : nullptr;
    VECTOR3 ownPos;
    GetGlobalPos(ownPos);
    ATTACHMENTHANDLE hands[2] = {leftHandPoint, rightHandPoint};

    OBJHANDLE target = nullptr;
    if (carrier && oapiGetVesselInterface(carrier)->GetSize() > DistanceTo(carrier, ownPos)) {
        // Light objects come aboard, heavier ones stay outside.
        for (ATTACHMENTHANDLE hand : hands) {
            OBJHANDLE held = GetAttachmentStatus(hand);
            if (!held) continue;
            if (oapiGetMass(held) < kHeavyLoad)
                oapiDeleteVessel(held);
            else
                DetachChild(hand, 0.0);
        }
        target = carrier;
    } else {
        for (DWORD i = 0; i < oapiGetVesselCount() && !target; ++i) {
            OBJHANDLE h = oapiGetVesselByIndex(static_cast<int>(i));
            if (h == GetHandle() || h == carrier) continue;
            const double size = oapiGetSize(h);
            if (size > DistanceTo(h, ownPos) && size > kBoardableSize &&
                oapiGetVesselInterface(h)->GetEnableFocus())
                target = h;
        }
        if (!target) return;
        for (ATTACHMENTHANDLE hand : hands) {
            OBJHANDLE held = GetAttachmentStatus(hand);
            if (held) oapiDeleteVessel(held);
        }
    }
    ClearMeshes();
    oapiSetFocusObject(target);
    if (loadedFromScenario) CreateDummy();
    oapiDeleteVessel(GetHandle());
}

void CREW_MEMBER::CreateDummy() {
    VESSELSTATUS status;
    GetStatus(status);
    oapiCreateVessel("Dummy", "Dummy", status);
}
