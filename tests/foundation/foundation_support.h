// Helpers shared by the foundation and outside-library tests: a world on the
// foundation test root, scenario text, the host's view of meshes and events,
// and messages sent through the message module as another vessel would.
#pragma once

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Orbitersdk.h"
#include "host/world/mesh_store.h"
#include "host/scenario/scenario_io.h"
#include "host/world/world.h"

namespace ftest {

inline std::unique_ptr<host::World> makeWorld(bool sound = true, bool messages = true) {
    host::WorldOptions o;
    o.root = FOUNDATION_TEST_ROOT;
    o.sound = sound;
    o.messages = messages;
    return std::make_unique<host::World>(o);
}

inline VESSELSTATUS orbitStatus() {
    VESSELSTATUS vs{};
    vs.rpos = _V(6471000, 0, 0);
    vs.rvel = _V(0, 7800, 0);
    return vs;
}

// A scenario with one vessel block: default state lines, then `lines`.
inline std::string vesselScenario(const std::string& name, const std::string& cls,
                                  const std::string& lines,
                                  const std::string& arot = "0.000 0.000 0.000") {
    return "BEGIN_SHIPS\n" + name + ":" + cls +
           "\n  STATUS Orbiting Earth\n  RPOS 6471000.000 0.000 0.000\n"
           "  RVEL 0.0000 7800.0000 0.0000\n  AROT " +
           arot + "\n" + lines + "END\nEND_SHIPS\n";
}

// The lines of one vessel's block in a saved scenario, trimmed, without the
// header, END and the host's default state lines.
inline std::vector<std::string> savedOwnLines(const std::string& scenario,
                                              const std::string& name) {
    static const char* const defaults[] = {"STATUS",  "RPOS",     "RVEL",    "AROT",
                                           "VROT",    "POS",      "HEADING", "PRPLEVEL",
                                           "THLEVEL", "ATTACHED", "DOCKINFO"};
    std::vector<std::string> out;
    std::istringstream in(scenario);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        size_t a = line.find_first_not_of(" \t");
        size_t b = line.find_last_not_of(" \t\r");
        std::string t = a == std::string::npos ? "" : line.substr(a, b - a + 1);
        if (!inside) {
            inside = t.rfind(name + ":", 0) == 0;
            continue;
        }
        if (t == "END") break;
        std::string key = t.substr(0, t.find(' '));
        bool isDefault = false;
        for (const char* d : defaults)
            isDefault = isDefault || key == d;
        if (!isDefault) out.push_back(t);
    }
    return out;
}

// Mesh names in host index order ("" for a missing template).
inline std::vector<std::string> meshNames(const host::Vessel& v) {
    std::vector<std::string> out;
    for (const auto& m : v.meshes)
        out.push_back(m.mesh ? m.mesh->name : "");
    return out;
}

// The raw JSON value of a key in an event line ("" when absent); strings keep quotes.
inline std::string field(const std::string& event, const std::string& key) {
    const std::string tag = "\"" + key + "\":";
    size_t p = event.find(tag);
    if (p == std::string::npos) return "";
    p += tag.size();
    size_t e = p;
    if (event[p] == '"') {
        for (e = p + 1; e < event.size() && event[e] != '"'; ++e)
            if (event[e] == '\\') ++e;
        ++e;
    } else {
        while (e < event.size() && event[e] != ',' && event[e] != '}')
            ++e;
    }
    return event.substr(p, e - p);
}

inline std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// Sends a message through the message module of the current world.
inline bool sendMessage(VESSEL* to, const char* name, const char* text) {
    HMODULE m = LoadLibraryA("Modules\\hailpost");
    if (!m) return false;
    auto send = reinterpret_cast<void (*)(VESSEL*, const char*, const char*)>(
        GetProcAddress(m, "SendCMessage"));
    if (send) send(to, name, text);
    FreeLibrary(m);
    return send != nullptr;
}

} // namespace ftest
