// Hand grab: taking another vessel in either hand by one of its handles.
#include "crew_member.h"
#include "point_search.h"

namespace {

const double kGrabRange = 3.0;   // vessels within three radii of the hand are examined
const double kMaxWeight = 2.5e7; // N; heavier vessels cannot be lifted

CREW_HAND OtherHand(CREW_HAND hand) {
    return hand == HAND_LEFT ? HAND_RIGHT : HAND_LEFT;
}

} // namespace

ATTACHMENTHANDLE CREW_MEMBER::HandPoint(CREW_HAND hand) const {
    return hand == HAND_LEFT ? leftHandPoint : rightHandPoint;
}

const VECTOR3& CREW_MEMBER::HandOffset(CREW_HAND hand) const {
    return hand == HAND_LEFT ? leftHandOffset : rightHandOffset;
}

double& CREW_MEMBER::HandLoad(CREW_HAND hand) {
    return hand == HAND_LEFT ? leftLoad : rightLoad;
}

void CREW_MEMBER::ApplyLoads() const {
    SetEmptyMass(dryMass + leftLoad + rightLoad);
}

void CREW_MEMBER::GrabWithHand(CREW_HAND hand) {
    const CREW_HAND other = OtherHand(hand);
    VECTOR3 handPos;
    Local2Global(HandOffset(hand), handPos);
    POINT_MATCH handle;
    if (!FindNearPoint(GetHandle(), handPos, kGrabRange, true, false, handle)) return;

    if (GetAttachmentStatus(HandPoint(hand)) == handle.vessel) {
        DetachChild(HandPoint(hand), 0.0);
        HandLoad(hand) = 0.0;
        SetEmptyMass(dryMass + HandLoad(other));
        return;
    }
    VECTOR3 weight;
    handle.vi->GetWeightVector(weight);
    if (length(weight) > kMaxWeight) return;

    // Taking what the other hand holds moves it over: the other hand lets go.
    // The host may already have cleared the other point when the child moved.
    const bool fromOtherHand = GetAttachmentStatus(HandPoint(other)) == handle.vessel;
    AttachChild(handle.vessel, HandPoint(hand), handle.point);
    HandLoad(hand) = handle.vi->GetMass();
    if (fromOtherHand ||
        GetAttachmentStatus(HandPoint(other)) == GetAttachmentStatus(HandPoint(hand))) {
        DetachChild(HandPoint(other), 0.0);
        HandLoad(other) = 0.0;
    }
    ApplyLoads();
}

// Each hand's load follows what it holds; a hand whose vessel was deleted or
// taken away by another module since the last step carries nothing.
void CREW_MEMBER::clbkPostStep(double, double, double) {
    const OBJHANDLE right = GetAttachmentStatus(rightHandPoint);
    rightLoad = right ? oapiGetMass(right) : 0.0;
    const OBJHANDLE left = GetAttachmentStatus(leftHandPoint);
    leftLoad = left ? oapiGetMass(left) : 0.0;
    ApplyLoads();
}
