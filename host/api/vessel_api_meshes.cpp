// VESSEL: the mesh list.
#include "host/world/mesh_store.h"
#include "host/api/vessel_access.h"
#include "host/world/world.h"

using host::recordOf;

// Keeps the list of meshes a vessel is drawn with. A mesh entry is known by its position, which
// AddMesh returns and the other calls check against the list size. Clearing the list makes the
// numbering start again at 0, so older indices no longer fit.
UINT VESSEL::AddMesh(MESHHANDLE hMesh, const VECTOR3* ofs) const {
    host::Vessel& v = recordOf(hVessel_);
    host::MeshEntry e;
    e.mesh = host::meshOf(hMesh);
    if (ofs) e.offset = *ofs;
    v.meshes.push_back(e);
    return (UINT)(v.meshes.size() - 1);
}

UINT VESSEL::AddMesh(const char* meshname, const VECTOR3* ofs) const {
    host::Vessel& v = recordOf(hVessel_);
    // An entry is added whatever the load gives, so the indices of later meshes do not depend on
    // it.
    return AddMesh(host::toHandle(host::loadMeshOwn(v.world, meshname ? meshname : "")), ofs);
}

void VESSEL::ClearMeshes() const {
    recordOf(hVessel_).meshes.clear();
}
void VESSEL::ClearMeshes(bool) const {
    recordOf(hVessel_).meshes.clear();
}

bool VESSEL::SetMeshVisibilityMode(UINT idx, WORD mode) const {
    host::Vessel& v = recordOf(hVessel_);
    if (idx >= v.meshes.size()) return false;
    v.meshes[idx].visibility = mode;
    return true;
}

UINT VESSEL::GetMeshCount() const {
    return (UINT)recordOf(hVessel_).meshes.size();
}

MESHHANDLE VESSEL::GetMeshTemplate(UINT idx) const {
    host::Vessel& v = recordOf(hVessel_);
    return idx < v.meshes.size() ? host::toHandle(v.meshes[idx].mesh) : nullptr;
}
