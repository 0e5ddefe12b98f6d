// Searches of the host's vessel list for attachment points near a position,
// shared by the seat, grab and display code.
#pragma once

#include "Orbitersdk.h"

// Global position of an attachment point of vessel v.
VECTOR3 PointGlobalPos(const VESSEL* v, ATTACHMENTHANDLE point);

// Distance from an object's centre to a global position.
double DistanceTo(OBJHANDLE object, const VECTOR3& pos);

// True when the id begins with "SEAT" (letter case counts).
bool IsSeatId(const char* id);

struct POINT_MATCH {
    OBJHANDLE vessel;
    VESSEL* vi;
    ATTACHMENTHANDLE point;
};

// First point, in list order of the vessels (skipping self) and index order of
// their points, that lies near ref: the vessel's centre is closer to ref than
// rangeFactor times its radius, the point is one of its points of the given
// kind (toparent), a seat exactly when wantSeat is set, and closer to ref than
// the vessel's radius. False when there is none.
bool FindNearPoint(OBJHANDLE self, const VECTOR3& ref, double rangeFactor, bool toparent,
                   bool wantSeat, POINT_MATCH& match);
