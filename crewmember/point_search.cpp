// Attachment point searches over the host's vessel list.
#include "point_search.h"

#include <cstring>

// Finds an attachment point near a position by ruling out distant vessels first. FindNearPoint
// tests a vessel's centre distance before it asks for the interface, then filters the points by id
// and measures the rest in global coordinates. The first fit ends the search, even if a nearer
// point comes later.
VECTOR3 PointGlobalPos(const VESSEL* v, ATTACHMENTHANDLE point) {
    VECTOR3 pos, dir, rot, global;
    v->GetAttachmentParams(point, pos, dir, rot);
    v->Local2Global(pos, global);
    return global;
}

double DistanceTo(OBJHANDLE object, const VECTOR3& pos) {
    VECTOR3 centre;
    oapiGetGlobalPos(object, &centre);
    return dist(centre, pos);
}

bool IsSeatId(const char* id) {
    return id && std::strncmp(id, "SEAT", 4) == 0;
}

bool FindNearPoint(OBJHANDLE self, const VECTOR3& ref, double rangeFactor, bool toparent,
                   bool wantSeat, POINT_MATCH& match) {
    for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
        OBJHANDLE h = oapiGetVesselByIndex(static_cast<int>(i));
        if (h == self) continue;
        // A radius of 10 m and a factor of 3 let a centre 29 m away pass, but not one at exactly
        // 30 m.
        if (!(rangeFactor * oapiGetSize(h) > DistanceTo(h, ref))) continue;
        VESSEL* v = oapiGetVesselInterface(h);
        const DWORD points = v->AttachmentCount(toparent);
        for (DWORD k = 0; k < points; ++k) {
            ATTACHMENTHANDLE point = v->GetAttachmentHandle(toparent, k);
            if (IsSeatId(v->GetAttachmentId(point)) != wantSeat) continue;
            if (v->GetSize() > dist(PointGlobalPos(v, point), ref)) {
                match.vessel = h;
                match.vi = v;
                match.point = point;
                return true;
            }
        }
    }
    return false;
}
