/*
 * Gives modules the Windows library calls on top of dlopen-style shared libraries. Names in
 * Windows form are turned into paths below the world's root and into lower-case base names; the
 * path decides whether a library is already loaded, the base name serves lookups and the options
 * that switch a library off. An HMODULE is a pointer to a HostLibrary entry in the world's list,
 * which holds the reference count and the exports resolved so far. Loading must come first, as the
 * other calls work only on entries with a count above zero.
 */
#include "host/api/platform.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "host/world/module_library.h"
#include "host/world/world.h"

namespace host {

static std::string lower(std::string s) {
    for (auto& c : s)
        c = (char)std::tolower((unsigned char)c);
    return s;
}

// Only s is lowered, so the suffix must be given in lower case. The size test comes first because
// the subtraction would wrap for a shorter s.
bool endsWithNoCase(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && lower(s.substr(s.size() - suffix.size())) == suffix;
}

// "Modules\\hailpost" becomes "Modules/hailpost.so" and "X.DLL" becomes "X.so"; a name that
// already ends in ".so" keeps its ending.
std::string libraryRelativePath(const std::string& name) {
    std::string p = name;
    std::replace(p.begin(), p.end(), '\\', '/');
    if (endsWithNoCase(p, ".dll")) p.resize(p.size() - 4);
    if (!endsWithNoCase(p, ".so")) p += ".so";
    return p;
}

std::string libraryBaseName(const std::string& name) {
    std::string p = libraryRelativePath(name);
    auto slash = p.find_last_of('/');
    if (slash != std::string::npos) p = p.substr(slash + 1);
    // Cutting three characters is right because libraryRelativePath leaves a name that ends in
    // ".so", in whatever case.
    p.resize(p.size() - 3);
    return lower(p);
}

static bool disabled(const World& world, const std::string& base) {
    return (base == "hailpost" && !world.options().messages) ||
           (base == "orbitersound" && !world.options().sound);
}

HostLibrary* findHostLibrary(World& world, const std::string& name) {
    const std::string base = libraryBaseName(name);
    // Released entries stay in the list with a count of zero and must be passed over. The
    // directory plays no part in this match, unlike in loadHostLibrary.
    for (auto& lib : world.libraries())
        if (lib->refs > 0 && lib->base == base) return lib.get();
    return nullptr;
}

HostLibrary* loadHostLibrary(World& world, const std::string& name) {
    const std::string base = libraryBaseName(name);
    if (disabled(world, base)) return nullptr;
    const std::string path = world.rootPath(libraryRelativePath(name));
    // An entry whose count fell to zero is taken up again here, with its open handle and its
    // resolved exports, instead of being opened twice.
    for (auto& lib : world.libraries()) {
        if (lib->path == path) {
            ++lib->refs;
            return lib.get();
        }
    }
    void* h = openSharedLibrary(path, nullptr);
    // A failed open adds no entry, so a later call tries again.
    if (!h) return nullptr;
    auto lib = std::make_unique<HostLibrary>();
    lib->base = base;
    lib->path = path;
    lib->handle = h;
    lib->refs = 1;
    // The list owns the entry through a pointer, so the entry's address, which callers hold as
    // HMODULE, stays the same when the list grows.
    world.libraries().push_back(std::move(lib));
    return world.libraries().back().get();
}

} // namespace host

using host::HostLibrary;

static HostLibrary* asLibrary(HMODULE m) {
    return reinterpret_cast<HostLibrary*>(m);
}

HMODULE LoadLibraryA(const char* name) {
    host::World* w = host::World::current();
    if (!w || !name) return nullptr;
    return reinterpret_cast<HMODULE>(host::loadHostLibrary(*w, name));
}

HMODULE GetModuleHandleA(const char* name) {
    host::World* w = host::World::current();
    if (!w || !name) return nullptr;
    return reinterpret_cast<HMODULE>(host::findHostLibrary(*w, name));
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
    if (!module || !name) return nullptr;
    HostLibrary* lib = asLibrary(module);
    if (lib->refs <= 0) return nullptr;
    // Modules resolve an export at each use: a plain strcmp stops at the
    // first differing character, without measuring the name first.
    for (const auto& e : lib->exports)
        if (std::strcmp(e.first.c_str(), name) == 0) return reinterpret_cast<FARPROC>(e.second);
    void* symbol = dlsym(lib->handle, name);
    // A symbol that was not found is stored as null, so asking for it again is answered from the
    // list without another dlsym.
    lib->exports.emplace_back(name, symbol);
    return reinterpret_cast<FARPROC>(symbol);
}

bool FreeLibrary(HMODULE module) {
    if (!module) return false;
    HostLibrary* lib = asLibrary(module);
    if (lib->refs <= 0) return false;
    // Only the count drops: the shared library stays open and its entry stays listed. At zero,
    // GetProcAddress and a further FreeLibrary refuse the module until it is loaded again.
    --lib->refs;
    return true;
}
