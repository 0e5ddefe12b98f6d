// The spaceplane's own meshes, their visibility, the attachment points, the
// docking port and the virtual cockpit.
#include "quorvel.h"

namespace {

const VECTOR3 ORIGIN = {{0.0, 0.0, 0.0}};
const VECTOR3 MOOSE_OFFSET = {{0.0, -0.57, 6.6}};
const VECTOR3 PILOT_OFFSET = {{0.0, -0.45, 6.8}};

// Visibility modes set after the meshes are added (1 outside, 2 cockpit,
// 4 virtual cockpit).
struct MeshVisibility {
    UINT index;
    WORD mode;
};

// Indices follow the append order in BuildMeshList: 0 is the cockpit, 3 the moose mesh or its
// placeholder, 6 the entry shield or its placeholder. Reordering the appends means renumbering
// here.
const MeshVisibility OWN_MESH_VISIBILITY[] = {
    {3, MESHVIS_EXTERNAL | MESHVIS_COCKPIT},
    {0, MESHVIS_EXTERNAL | MESHVIS_VC},
    {6, MESHVIS_EXTERNAL | MESHVIS_VC},
};

struct AttachmentPoint {
    bool toParent;
    VECTOR3 pos, dir, rot;
    const char* id;
    // A pointer to member, so the table can name a field of whichever spaceplane runs
    // CreateAttachments.
    ATTACHMENTHANDLE Quorvel::*stored; // null: not kept
};

// In both rows rot is perpendicular to dir, as Orbiter requires of an attachment point.
const AttachmentPoint ATTACHMENT_POINTS[] = {
    {false, {{0, 0, 4.8}}, {{0, 0, 1}}, {{0, -1, 0}}, "X", &Quorvel::payloadAttach},
    {true, {{0, 1.2, 4.8}}, {{0, -1, 0}}, {{1, 0, 0}}, "R1", nullptr},
};

const VECTOR3 DOCK_POS = {{0.0, 0.9, 4.8}};
const VECTOR3 DOCK_DIR = {{0.0, 1.0, 0.0}};
const VECTOR3 DOCK_ROT = {{0.0, 0.0, 1.0}};

const VECTOR3 VC_VIEW_DIRECTION = {{0.0, 0.0, 1.0}};

} // namespace

// Appends one own mesh; a placeholder passes the offset of the entry before it.
static void appendOwnMesh(Quorvel& q, MESHHANDLE mesh, const VECTOR3& offset) {
    q.meshList.Append(mesh, offset);
}

// On an empty list n - 1 would be -1, so the origin stands in.
static VECTOR3 previousOffset(const Quorvel& q) {
    int n = q.meshList.Size();
    return n > 0 ? q.meshList[n - 1].offset : ORIGIN;
}

// Absent parts are replaced by placeholders rather than skipped, so the hull stays at index 7
// whatever has been ejected or jettisoned. Optional stack meshes come last, the transition at 8
// and the upper stage at 9, and shift nothing before them.
void Quorvel::BuildMeshList() {
    appendOwnMesh(*this, meshCockpit, ORIGIN);
    appendOwnMesh(*this, meshBayDoor1, ORIGIN);
    appendOwnMesh(*this, meshBayDoor2, ORIGIN);
    if (ejected) {
        appendOwnMesh(*this, meshDummy1, previousOffset(*this));
        appendOwnMesh(*this, meshDummy2, previousOffset(*this));
    } else {
        appendOwnMesh(*this, meshMoose, MOOSE_OFFSET);
        appendOwnMesh(*this, meshTopHatch, ORIGIN);
    }
    if (evaActive || ejected) {
        appendOwnMesh(*this, meshDummy3, previousOffset(*this));
    } else {
        appendOwnMesh(*this, meshPilot, PILOT_OFFSET);
    }
    if (shieldGone) {
        // With the pilot aboard this placeholder gets PILOT_OFFSET; after an ejection or during
        // EVA it gets the origin, passed on through meshDummy3.
        appendOwnMesh(*this, meshDummy4, previousOffset(*this));
    } else {
        appendOwnMesh(*this, meshEntryShield, ORIGIN);
    }
    appendOwnMesh(*this, meshHull, ORIGIN);
    // A configuration number outside 0..2 flies as the spaceplane alone.
    if (configuration == CONFIG_LAUNCH || configuration == CONFIG_DEORBIT) {
        appendOwnMesh(*this, meshTransition, ORIGIN);
    }
    if (configuration == CONFIG_LAUNCH) {
        // The order must match the stage constants, since upperStage - STAGE_TRANSTAGE is the
        // index.
        MESHHANDLE stageMesh[] = {meshTranstage, meshCentaur, meshChariot};
        if (upperStage >= STAGE_TRANSTAGE && upperStage <= STAGE_CHARIOT) {
            appendOwnMesh(*this, stageMesh[upperStage - STAGE_TRANSTAGE], ORIGIN);
        }
    }
}

void Quorvel::SetOwnMeshVisibility() {
    for (const MeshVisibility& v : OWN_MESH_VISIBILITY) {
        SetMeshVisibilityMode(v.index, v.mode);
    }
}

void Quorvel::CreateAttachments() {
    for (const AttachmentPoint& a : ATTACHMENT_POINTS) {
        ATTACHMENTHANDLE h = CreateAttachment(a.toParent, a.pos, a.dir, a.rot, a.id, false);
        // Only the "X" point is kept, in payloadAttach.
        if (a.stored) this->*a.stored = h;
    }
    dockPort = CreateDock(DOCK_POS, DOCK_DIR, DOCK_ROT);
}

// The id is ignored, so any virtual cockpit position gets the same view and right MFD.
bool Quorvel::clbkLoadVC(int) {
    SetCameraDefaultDirection(VC_VIEW_DIRECTION);
    oapiVCRegisterMFD(MFD_RIGHT, &vcMfdSpec);
    return true;
}
