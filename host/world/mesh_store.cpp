/*
 * Hands out records that stand for meshes and textures; a mesh file is checked for existence but
 * not read here. Global meshes and textures are looked up first, so a repeated request returns the
 * same pointer. Other meshes get a new record per call, in the world's list or a process-wide one.
 * The containers hold owning pointers, so a record's address stays the same when they grow.
 */
#include "host/world/mesh_store.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "host/world/vessel.h"
#include "host/world/world.h"

namespace host {

namespace fs = std::filesystem;

static bool meshAvailable(const std::string& root, const std::string& name) {
    const fs::path dir = fs::path(root) / "Meshes";
    std::error_code ec;
    // Without a Meshes folder there is nothing to check against, so any name passes.
    if (!fs::is_directory(dir, ec)) return true;
    std::string rel = name;
    // A name such as sub\hull is looked up as Meshes/sub/hull.msh; a name with an extension keeps
    // it.
    std::replace(rel.begin(), rel.end(), '\\', '/');
    if (fs::path(rel).extension().empty()) rel += ".msh";
    return fs::exists(dir / rel, ec);
}

static std::map<std::string, std::unique_ptr<MeshTemplate>>& globalMeshes() {
    static std::map<std::string, std::unique_ptr<MeshTemplate>> meshes;
    return meshes;
}

// Templates loaded while no world exists.
static std::vector<std::unique_ptr<MeshTemplate>>& worldlessMeshes() {
    static std::vector<std::unique_ptr<MeshTemplate>> meshes;
    return meshes;
}

MeshTemplate* loadMeshGlobal(const std::string& root, const std::string& name) {
    auto& meshes = globalMeshes();
    auto it = meshes.find(name);
    // The root is not part of the key, and a known name skips the file check. A failed load is not
    // recorded, so it is checked again next time.
    if (it != meshes.end()) return it->second.get();
    if (!meshAvailable(root, name)) return nullptr;
    auto m = std::make_unique<MeshTemplate>();
    m->name = name;
    m->global = true;
    MeshTemplate* out = m.get();
    meshes[name] = std::move(m);
    return out;
}

MeshTemplate* loadMeshOwn(World* world, const std::string& name) {
    if (!meshAvailable(world ? world->options().root : ".", name)) return nullptr;
    auto& meshes = world ? world->ownMeshes() : worldlessMeshes();
    auto m = std::make_unique<MeshTemplate>();
    m->name = name;
    meshes.push_back(std::move(m));
    return meshes.back().get();
}

// Records stay allocated so that a stale handle still names its mesh.
void deleteMesh(MeshTemplate* mesh) {
    if (mesh && !mesh->global) mesh->deleted = true;
}

Texture* registerTexture(int kind, const std::string& name) {
    static std::map<std::pair<int, std::string>, std::unique_ptr<Texture>> textures;
    auto key = std::make_pair(kind, name);
    auto it = textures.find(key);
    if (it != textures.end()) return it->second.get();
    auto t = std::make_unique<Texture>();
    t->name = name;
    t->kind = static_cast<Texture::Kind>(kind);
    Texture* out = t.get();
    textures[key] = std::move(t);
    return out;
}

} // namespace host
