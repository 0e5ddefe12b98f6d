// Mesh templates and textures. oapiLoadMeshGlobal gives one handle per name
// for the whole process; oapiLoadMesh a new handle per call, which lasts as
// long as the world it was loaded in. A mesh is missing when the root has a
// Meshes/ folder without the file.
#pragma once

#include <string>

#include "OrbiterAPI.h"

namespace host {

class World;
struct Texture;

struct MeshTemplate {
    std::string name; // as given by the module
    bool global = false;
    bool deleted = false;
};

MeshTemplate* loadMeshGlobal(const std::string& root, const std::string& name);
// A new template kept by the world (by the process when there is none).
MeshTemplate* loadMeshOwn(World* world, const std::string& name);
void deleteMesh(MeshTemplate* mesh);

inline MESHHANDLE toHandle(MeshTemplate* m) {
    return reinterpret_cast<MESHHANDLE>(m);
}
inline MeshTemplate* meshOf(MESHHANDLE h) {
    return reinterpret_cast<MeshTemplate*>(h);
}

// Textures by kind and name, one record per distinct pair for the process.
Texture* registerTexture(int kind, const std::string& name);
inline SURFHANDLE toHandle(Texture* t) {
    return reinterpret_cast<SURFHANDLE>(t);
}
inline Texture* textureOf(SURFHANDLE h) {
    return reinterpret_cast<Texture*>(h);
}

} // namespace host
