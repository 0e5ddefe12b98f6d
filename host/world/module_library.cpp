/*
 * Opens shared libraries and keeps one record per module with its entry points. Both functions
 * store successes under the path exactly as given, so two spellings of one file are separate
 * entries. Failures are not stored, and a later call tries again.
 */
#include "host/world/module_library.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <memory>

namespace host {

void* openSharedLibrary(const std::string& path, std::string* error) {
    static std::map<std::string, void*> opened;
    auto it = opened.find(path);
    if (it != opened.end()) return it->second;
    // Opening a FIFO or a device as a library would wait or read for ever.
    std::error_code ec;
    // A bare name is left to the loader's own search, and a missing file to dlopen, which supplies
    // the error text.
    if (path.find('/') != std::string::npos && std::filesystem::exists(path, ec) &&
        !std::filesystem::is_regular_file(path, ec)) {
        if (error) *error = path + ": not a regular file";
        return nullptr;
    }
    // RTLD_NOW makes unresolved functions fail here instead of at their first call; RTLD_LOCAL
    // keeps one module's symbols from resolving another's.
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        if (error) {
            const char* e = dlerror();
            *error = e ? e : "cannot open library";
        }
        return nullptr;
    }
    opened[path] = h;
    return h;
}

ModuleLibrary* openModuleLibrary(const std::string& path, std::string* error) {
    static std::map<std::string, std::unique_ptr<ModuleLibrary>> modules;
    auto it = modules.find(path);
    if (it != modules.end()) return it->second.get();
    void* h = openSharedLibrary(path, error);
    if (!h) return nullptr;
    auto lib = std::make_unique<ModuleLibrary>();
    lib->path = path;
    lib->handle = h;
    lib->init = reinterpret_cast<OvcInitFunc>(dlsym(h, "ovcInit"));
    lib->exit = reinterpret_cast<OvcExitFunc>(dlsym(h, "ovcExit"));
    // ovcExit may be absent and is then null.
    if (!lib->init) {
        if (error) *error = "module has no ovcInit";
        return nullptr;
    }
    ModuleLibrary* out = lib.get();
    modules[path] = std::move(lib);
    return out;
}

} // namespace host
