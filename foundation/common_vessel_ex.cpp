// Construction, mesh list and mass of the common vessel base.
#include "common_vessel_ex.h"

#include <cstring>

#include "bounded_text.h"

// Keeps the member table and turns it into the meshes the host shows. The constructor empties the
// mesh list and frees every slot before anything reads them. In a rebuild, AddPayloadMeshes adds
// the members behind the entries already listed and hands the whole list to the host, so
// ClearPayloadMeshes must come first or earlier meshes would be added twice.
void _COMMON_VESSEL_EX::HandleMessage(const char*, const char*) {}

void MESH_LIST::Clear() {
    // Old entries stay in memory beyond count; Append overwrites every field when it reuses one.
    count = 0;
}

int MESH_LIST::Append(MESHHANDLE hMesh, const VECTOR3& offset, const char* meshName) {
    if (count < 0 || count >= MAX_MESH_ENTRIES) return -1;
    MESH_ENTRY& e = entries[count];
    e.hMesh = hMesh;
    e.offset = offset;
    CopyBounded(e.meshName, sizeof(e.meshName), meshName);
    e.meshIndex = 0;
    return count++;
}

COMMON_VESSEL_EX::COMMON_VESSEL_EX(OBJHANDLE hVessel) : VESSEL3(hVessel, 1) {
    std::memset(static_cast<void*>(&meshList), 0, sizeof(meshList));
    ClearPayloadMeshes();
    for (int i = 0; i < MAX_PAYLOAD_SLOTS; ++i)
        ResetSlot(i);
    currentStage = -1;
    meshVisibility = 1;
    hMessageModule = LoadLibraryA("Modules\\hailpost");
    releaseVelocityArmed = false;
    releaseVelocity = _V(0, 0, 1);
}

COMMON_VESSEL_EX::~COMMON_VESSEL_EX() {
    if (hMessageModule) FreeLibrary(hMessageModule);
    hMessageModule = nullptr;
}

void COMMON_VESSEL_EX::ResetSlot(int index) {
    PAYLOAD_SLOT& s = slots[index];
    // Clears the names, mass, pitch and fuel level too, which the assignments below do not cover.
    std::memset(static_cast<void*>(&s), 0, sizeof(s));
    s.kind = 0;
    s.inUse = false;
    s.parent = 0;
    s.mesh.hMesh = nullptr;
    s.mesh.offset = _V(0, 0, 0);
    s.position = _V(0, 0, 0);
    s.separationVelocity = _V(0, 0, 0);
}

int COMMON_VESSEL_EX::HighestSlotInUse() const {
    for (int i = MAX_PAYLOAD_SLOTS - 1; i >= 0; --i)
        if (slots[i].inUse) return i;
    return -1;
}

void COMMON_VESSEL_EX::ClearPayloadMeshes() {
    ClearMeshes();
    meshList.Clear();
}

void COMMON_VESSEL_EX::AddPayloadMeshes(const VECTOR3& shift) {
    for (int i = 0; i < MAX_PAYLOAD_SLOTS; ++i) {
        PAYLOAD_SLOT& s = slots[i];
        if (!s.inUse) continue;
        s.position = s.mesh.offset + shift;
        // The list takes the unshifted offset because the loop below adds the shift; with offset 2
        // and shift 3 the mesh lands at 5, not 8.
        meshList.Append(s.mesh.hMesh, s.mesh.offset, s.mesh.meshName);
    }
    for (int i = 0; i < meshList.count; ++i) {
        MESH_ENTRY& e = meshList[i];
        VECTOR3 ofs = e.offset + shift;
        e.meshIndex = AddMesh(e.hMesh, &ofs);
        SetMeshVisibilityMode(e.meshIndex, static_cast<WORD>(meshVisibility));
    }
}

double COMMON_VESSEL_EX::GetPayloadMass() const {
    double sum = 0.0;
    for (int i = 0; i < MAX_PAYLOAD_SLOTS; ++i)
        if (slots[i].inUse) sum += slots[i].mass;
    return sum;
}
