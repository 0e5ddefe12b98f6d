// The host's own scenario lines: SaveDefaultState and ParseScenarioLineEx.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "host/scenario/load_state.h"
#include "host/physics/orientation.h"
#include "host/physics/frames.h"
#include "host/scenario/scenario_file.h"
#include "host/api/vessel_access.h"
#include "host/world/vessel_records.h"
#include "host/world/vessel_state.h"
#include "host/world/world.h"

using host::recordOf;

namespace host {

void LoadState::bindLists() {
    vs.nfuel = (DWORD)fuel.size();
    vs.fuel = fuel.empty() ? nullptr : fuel.data();
    vs.nthruster = (DWORD)thrust.size();
    vs.thruster = thrust.empty() ? nullptr : thrust.data();
    if (!fuel.empty()) vs.flag |= VS_FUELLIST;
    if (!thrust.empty()) vs.flag |= VS_THRUSTLIST;
}

static std::string fmt3(const char* f, double a, double b, double c) {
    char buf[160];
    // + 0.0 turns a negative zero into zero, so no "-0.000" appears.
    std::snprintf(buf, sizeof buf, f, a + 0.0, b + 0.0, c + 0.0);
    return buf;
}

static void put(FILEHANDLE scn, const char* key, const std::string& value) {
    if (scn) fileOf(scn)->writeItem(key, value);
}

} // namespace host

void VESSEL::SaveDefaultState(FILEHANDLE scn) const {
    using namespace host;
    const Vessel& v = recordOf(hVessel_);
    if (v.landed) {
        put(scn, "STATUS", "Landed Earth");
        char buf[80];
        std::snprintf(buf, sizeof buf, "%.7f %.7f", v.lng * DEG, v.lat * DEG);
        put(scn, "POS", buf);
        std::snprintf(buf, sizeof buf, "%.2f", v.hdg * DEG);
        put(scn, "HEADING", buf);
    } else {
        put(scn, "STATUS", "Orbiting Earth");
        put(scn, "RPOS", fmt3("%.3f %.3f %.3f", v.pos.x, v.pos.y, v.pos.z));
        put(scn, "RVEL", fmt3("%.4f %.4f %.4f", v.vel.x, v.vel.y, v.vel.z));
        const VECTOR3 a = eulerAngles(v) * DEG;
        put(scn, "AROT", fmt3("%.3f %.3f %.3f", a.x, a.y, a.z));
        const VECTOR3 w = v.angVel * DEG;
        const std::string vrot = fmt3("%.4f %.4f %.4f", w.x, w.y, w.z);
        if (vrot.find_first_of("123456789") != std::string::npos) put(scn, "VROT", vrot);
    }
    if (const Attachment* own = v.pointOnParent()) {
        char buf[300];
        std::snprintf(buf, sizeof buf, "%d:%d,%s", indexOfAttachment(v, own),
                      indexOfAttachment(*own->other, own->mate), own->other->name.c_str());
        put(scn, "ATTACHED", buf);
    }
    std::string prp, thl, dock;
    char buf[300];
    for (size_t i = 0; i < v.tanks.size(); ++i) {
        const Tank& t = *v.tanks[i];
        if (t.mass <= 0 || t.maxMass <= 0) continue;
        std::snprintf(buf, sizeof buf, "%s%zu:%.6f", prp.empty() ? "" : " ", i, t.mass / t.maxMass);
        prp += buf;
    }
    for (size_t i = 0; i < v.thrusters.size(); ++i) {
        if (v.thrusters[i]->level <= 0) continue;
        std::snprintf(buf, sizeof buf, "%s%zu:%.6f", thl.empty() ? "" : " ", i,
                      v.thrusters[i]->level);
        thl += buf;
    }
    for (size_t i = 0; i < v.docks.size(); ++i) {
        const Dock& d = *v.docks[i];
        if (!d.mate || !d.matePort) continue;
        std::snprintf(buf, sizeof buf, "%s%zu:%d,%s", dock.empty() ? "" : " ", i,
                      indexOfDock(*d.mate, d.matePort), d.mate->name.c_str());
        dock += buf;
    }
    if (!prp.empty()) put(scn, "PRPLEVEL", prp);
    if (!thl.empty()) put(scn, "THLEVEL", thl);
    if (!dock.empty()) put(scn, "DOCKINFO", dock);
}

namespace host {

static void warnLine(World* w, const LoadState* ls, const std::string& what) {
    std::string where = "scenario";
    if (ls && ls->file) where = ls->file->path + ":" + std::to_string(ls->file->currentLine);
    if (w)
        w->warn(where, what);
    else
        std::fprintf(stderr, "%s: warning: %s\n", where.c_str(), what.c_str());
}

static bool vec3(const char* s, VECTOR3* v, double scale) {
    VECTOR3 r;
    if (std::sscanf(s, "%lf%lf%lf", &r.x, &r.y, &r.z) != 3) return false;
    *v = r * scale;
    return true;
}

} // namespace host

void VESSEL::ParseScenarioLineEx(char* line, void* status) const {
    using namespace host;
    if (!line || !status) return;
    Vessel& v = recordOf(hVessel_);
    World* w = v.world;
    auto* vs = static_cast<VESSELSTATUS2*>(status);
    LoadState* ls = w && w->activeLoad && &w->activeLoad->vs == vs ? w->activeLoad : nullptr;
    std::string text = trim(line);
    std::string key = text.substr(0, text.find_first_of(" \t"));
    const char* rest = text.c_str() + key.size();
    for (auto& c : key)
        c = (char)std::toupper((unsigned char)c);
    bool ok = true;
    if (key.empty()) {
        return;
    } else if (key == "STATUS") {
        std::istringstream in(rest);
        std::string mode, body;
        in >> mode >> body;
        for (auto& c : mode)
            c = (char)std::tolower((unsigned char)c);
        if (mode == "orbiting" || mode == "landed") {
            vs->status = mode == "landed" ? 1 : 0;
            if (w) vs->rbody = toHandle(&w->planet());
        } else {
            ok = false;
        }
    } else if (key == "RPOS") {
        ok = vec3(rest, &vs->rpos, 1.0);
    } else if (key == "RVEL") {
        ok = vec3(rest, &vs->rvel, 1.0);
    } else if (key == "AROT") {
        ok = vec3(rest, &vs->arot, RAD);
    } else if (key == "VROT") {
        ok = vec3(rest, &vs->vrot, RAD);
    } else if (key == "POS") {
        double lng, lat;
        ok = std::sscanf(rest, "%lf%lf", &lng, &lat) == 2;
        if (ok) {
            vs->surf_lng = lng * RAD;
            vs->surf_lat = lat * RAD;
        }
    } else if (key == "HEADING") {
        double h;
        ok = std::sscanf(rest, "%lf", &h) == 1;
        if (ok) vs->surf_hdg = h * RAD;
    } else if (key == "PRPLEVEL" || key == "THLEVEL") {
        std::istringstream in(rest);
        std::string item;
        while (in >> item) {
            unsigned idx;
            double level;
            if (std::sscanf(item.c_str(), "%u:%lf", &idx, &level) != 2) {
                ok = false;
                continue;
            }
            if (!ls) continue;
            if (key == "PRPLEVEL")
                ls->fuel.push_back({idx, level});
            else
                ls->thrust.push_back({idx, level});
        }
        if (ls) ls->bindLists();
    } else if (key == "ATTACHED") {
        int cp, pp;
        char name[256] = {};
        ok = std::sscanf(rest, " %d:%d,%255s", &cp, &pp, name) == 3;
        if (ok && ls) ls->attach.push_back({cp, pp, name});
    } else if (key == "DOCKINFO") {
        std::istringstream in(rest);
        std::string item;
        while (in >> item) {
            int a, b;
            char name[256] = {};
            if (std::sscanf(item.c_str(), "%d:%d,%255s", &a, &b, name) != 3) {
                ok = false;
                continue;
            }
            if (ls) ls->docks.push_back({a, b, name});
        }
    } else {
        // Modules hand over their own keys too; only the host's own reading reports them.
        if (w && w->hostParsing) warnLine(w, ls, "unknown scenario line '" + text + "'");
        return;
    }
    if (!ok) warnLine(w, ls, "cannot read scenario line '" + text + "'");
}
