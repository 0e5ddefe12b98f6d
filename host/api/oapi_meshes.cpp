// oapi: mesh templates and textures.
#include "host/world/mesh_store.h"
#include "host/world/vessel.h"
#include "host/world/world.h"

// Without a world, mesh names are resolved from the current directory.
static std::string root() {
    host::World* w = host::World::current();
    return w ? w->options().root : ".";
}

// The global template is found from the root path and the name alone, while oapiLoadMesh below
// hands over the current world, which may be null, as the second party to the load.
MESHHANDLE oapiLoadMeshGlobal(const char* fname) {
    return fname ? host::toHandle(host::loadMeshGlobal(root(), fname)) : nullptr;
}

MESHHANDLE oapiLoadMesh(const char* fname) {
    return fname ? host::toHandle(host::loadMeshOwn(host::World::current(), fname)) : nullptr;
}

void oapiDeleteMesh(MESHHANDLE hMesh) {
    host::deleteMesh(host::meshOf(hMesh));
}

// The three register functions differ only in the texture kind, which is passed as an int; a null
// name gives a null handle.
SURFHANDLE oapiRegisterExhaustTexture(char* name) {
    return name ? host::toHandle(host::registerTexture((int)host::Texture::Kind::Exhaust, name))
                : nullptr;
}

SURFHANDLE oapiRegisterParticleTexture(char* name) {
    return name ? host::toHandle(host::registerTexture((int)host::Texture::Kind::Particle, name))
                : nullptr;
}

SURFHANDLE oapiRegisterReentryTexture(char* name) {
    return name ? host::toHandle(host::registerTexture((int)host::Texture::Kind::Reentry, name))
                : nullptr;
}
