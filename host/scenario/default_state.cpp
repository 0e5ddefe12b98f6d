// The host's own scenario lines: SaveDefaultState and ParseScenarioLineEx.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "host/scenario/load_state.h"
#include "host/scenario/number_text.h"
#include "host/physics/orientation.h"
#include "host/physics/frames.h"
#include "host/scenario/saved_state.h"
#include "host/scenario/scenario_file.h"
#include "host/api/vessel_access.h"
#include "host/world/vessel_records.h"
#include "host/world/vessel_state.h"
#include "host/world/world.h"

using host::recordOf;

namespace host {

// The pointers go stale whenever push_back moves a vector's storage, so this runs again after each
// level line and once more before the state is applied. An empty list gives a null pointer and a
// count of 0. Flags are only added, so bits set before, such as VS_FUELRESET, stay.
void LoadState::bindLists() {
    vs.nfuel = (DWORD)fuel.size();
    vs.fuel = fuel.empty() ? nullptr : fuel.data();
    vs.nthruster = (DWORD)thrust.size();
    vs.thruster = thrust.empty() ? nullptr : thrust.data();
    if (!fuel.empty()) vs.flag |= VS_FUELLIST;
    if (!thrust.empty()) vs.flag |= VS_THRUSTLIST;
}

static std::string fmt3(const VECTOR3& v, int decimals) {
    return fixedNumber(v.x, decimals) + " " + fixedNumber(v.y, decimals) + " " +
           fixedNumber(v.z, decimals);
}

static void put(FILEHANDLE scn, const char* key, const std::string& value) {
    if (scn) fileOf(scn)->writeItem(key, value);
}

static bool saneVector(const VECTOR3& v) {
    return saneNumber(v.x) && saneNumber(v.y) && saneNumber(v.z);
}

// A reader refuses numbers that are not finite or beyond 1e12 (and a vessel
// whose position it refuses): say when a save holds such a state, so that a
// vessel missing from the reloaded world does not come as a surprise.
static void warnUnreadableState(const Vessel& v, const BodyState& s, const VECTOR3& arotDeg) {
    // The first bad vector in this order gives the key, so a vessel draws at most one warning
    // here. The angles are tested in degrees, the unit they are printed in, because the reader
    // applies its bound before it converts to radians.
    const char* key = !saneVector(s.pos)            ? "RPOS"
                      : !saneVector(s.vel)          ? "RVEL"
                      : !saneVector(s.angVel * DEG) ? "VROT"
                      : !saneVector(arotDeg)        ? "AROT"
                                                    : nullptr;
    if (!key) return;
    const std::string what = std::string(key) +
                             " not finite or beyond 1e12 is saved as it is, and a scenario "
                             "line like it is refused: this vessel will not load back";
    if (v.world)
        v.world->warn(v.name, what);
    else
        std::fprintf(stderr, "%s: warning: %s\n", v.name.c_str(), what.c_str());
}

} // namespace host

void VESSEL::SaveDefaultState(FILEHANDLE scn) const {
    using namespace host;
    const Vessel& v = recordOf(hVessel_);
    // A landed vessel is described by its surface place alone: longitude before latitude, as the
    // POS branch of ParseScenarioLineEx reads them, then the heading, all in degrees.
    if (v.landed) {
        put(scn, "STATUS", "Landed Earth");
        put(scn, "POS",
            fixedNumber(v.lng * DEG, kSurfaceDecimals) + " " +
                fixedNumber(v.lat * DEG, kSurfaceDecimals));
        put(scn, "HEADING", fixedNumber(v.hdg * DEG, kHeadingDecimals));
    } else {
        // An attached vessel is written where reading the file back puts it,
        // so that a saved file saves again to the same text.
        const Attachment* own = v.pointOnParent();
        // Held needs both the other vessel and its mating point, the same test savedState uses to
        // follow the chain to the parent.
        const bool held = own && own->other && own->mate;
        const BodyState s = held ? savedState(v) : BodyState{v.pos, v.vel, v.rot, v.angVel};
        // A held vessel's angles must come from the computed rotation, so that they agree with the
        // position and velocity written beside them.
        const VECTOR3 arot = held ? eulerFromRotation(s.rot) : eulerAngles(v);
        warnUnreadableState(v, s, arot * DEG);
        put(scn, "STATUS", "Orbiting Earth");
        put(scn, "RPOS", fmt3(s.pos, kPosDecimals));
        put(scn, "RVEL", fmt3(s.vel, kVelDecimals));
        put(scn, "AROT", fmt3(arot * DEG, kAngleDecimals));
        const std::string vrot = fmt3(s.angVel * DEG, kSpinDecimals);
        // The test is on the printed text: a spin of 0.00004 degrees per second on every axis
        // prints as 0.0000, and the line is left out. The loading record starts at zero and keeps
        // that.
        if (vrot.find_first_of("123456789") != std::string::npos) put(scn, "VROT", vrot);
    }
    // The vessel's own point index comes first, then the parent's. The name goes last because it
    // may hold blanks and is read to the end of the line: "0:2,Big Station" is own point 0 on
    // point 2 of Big Station.
    if (const Attachment* own = v.pointOnParent())
        put(scn, "ATTACHED",
            std::to_string(indexOfAttachment(v, own)) + ":" +
                std::to_string(indexOfAttachment(*own->other, own->mate)) + "," + own->other->name);
    std::string prp, thl;
    // Joins the items with single blanks. Tank 1 holding 250 of 1000 gives 1:0.250000, and
    // levelNumber keeps a trace such as 0.0000001 from printing as zero.
    auto item = [](std::string& list, size_t i, double level) {
        list += (list.empty() ? "" : " ") + std::to_string(i) + ":" +
                levelNumber(level, kLevelDecimals);
    };
    for (size_t i = 0; i < v.tanks.size(); ++i) {
        const Tank& t = *v.tanks[i];
        // Empty tanks are left out, since loading starts with VS_FUELRESET set. The test of
        // maxMass also keeps the division away from zero. The index is the tank's place in the
        // full list, so a gap does not shift the tanks after it.
        if (t.mass > 0 && t.maxMass > 0) item(prp, i, t.mass / t.maxMass);
    }
    for (size_t i = 0; i < v.thrusters.size(); ++i)
        if (v.thrusters[i]->level > 0) item(thl, i, v.thrusters[i]->level);
    if (!prp.empty()) put(scn, "PRPLEVEL", prp);
    if (!thl.empty()) put(scn, "THLEVEL", thl);
    // One line per mated port: a vessel name is the rest of the line.
    for (size_t i = 0; i < v.docks.size(); ++i) {
        // Each vessel of a mated pair writes its own line, with its own port first; on loading,
        // link skips the second line once the ports are joined.
        const Dock& d = *v.docks[i];
        if (d.mate && d.matePort)
            put(scn, "DOCKINFO",
                std::to_string(i) + ":" + std::to_string(indexOfDock(*d.mate, d.matePort)) + "," +
                    d.mate->name);
    }
}

namespace host {

static int lineOf(const LoadState* ls) {
    return ls && ls->file ? ls->file->currentLine : 0;
}

static void warnLine(World* w, const LoadState* ls, const std::string& what) {
    std::string where = "scenario";
    if (ls && ls->file) where = ls->file->path + ":" + std::to_string(ls->file->currentLine);
    if (w)
        w->warn(where, what);
    else
        std::fprintf(stderr, "%s: warning: %s\n", where.c_str(), what.c_str());
}

static NumberRead vec3(const char* s, VECTOR3* v, double scale) {
    double r[3];
    const NumberRead got = readNumbers(s, r, 3);
    // *v keeps its old value unless all three numbers are accepted. The bound is tested before
    // scaling, so it applies to the figures as written in the file.
    if (got == NumberRead::Ok) *v = _V(r[0], r[1], r[2]) * scale;
    return got;
}

// A small index (up to six digits) at p; p moves past it.
static bool smallIndex(const char*& p, int* out) {
    // Digits past the sixth are stepped over but not added, so n cannot overflow: 1234567 leaves
    // 123456 in *out and returns false.
    int n = 0, digits = 0;
    for (; std::isdigit((unsigned char)*p); ++p)
        if (++digits <= 6) n = n * 10 + (*p - '0');
    *out = n;
    return digits > 0 && digits <= 6;
}

// "I:J" at p (blanks before allowed); p moves past it.
static bool indexPair(const char*& p, int* a, int* b) {
    while (*p && std::isspace((unsigned char)*p))
        ++p;
    if (!smallIndex(p, a) || *p != ':') return false;
    ++p;
    return smallIndex(p, b);
}

// Where the next "I:J," item of a list starts after a blank, or the end.
static const char* nextLinkItem(const char* p) {
    // Looks for a blank followed by a complete index pair and comma, so digits in a name do not
    // end it. In "Alpha 7 1:0,Beta" the blank before 7 fails for want of a colon, and the blank
    // before 1:0 is returned.
    for (; *p; ++p) {
        if (!std::isspace((unsigned char)*p) || !std::isdigit((unsigned char)p[1])) continue;
        // A copy is moved, because indexPair advances its pointer even when it fails.
        const char* q = p;
        int a, b;
        if (indexPair(q, &a, &b) && *q == ',') return p;
    }
    return p;
}

// "I:J,Name" items: a name runs to the end of the line, or to where the next
// item of an older multi-item DOCKINFO line starts. Names may hold blanks.
static bool readLinks(const char* p, std::vector<PendingDock>* out) {
    bool any = false;
    // Each pass takes one pair, one comma and one name. Links found before a bad item are already
    // in *out when false is returned, so the caller drops the whole list then.
    while (*p) {
        PendingDock d;
        if (!indexPair(p, &d.port, &d.remotePort) || *p != ',') return false;
        const char* end = nextLinkItem(++p);
        d.remote = trim(std::string(p, end));
        if (d.remote.empty()) return false;
        out->push_back(d);
        any = true;
        p = end;
        while (*p && std::isspace((unsigned char)*p))
            ++p;
    }
    return any;
}

} // namespace host

void VESSEL::ParseScenarioLineEx(char* line, void* status) const {
    using namespace host;
    if (!line || !status) return;
    Vessel& v = recordOf(hVessel_);
    World* w = v.world;
    auto* vs = static_cast<VESSELSTATUS2*>(status);
    // Links and level lists can be kept only when status is the very record being loaded. With any
    // other record ls stays null: plain numbers are still stored in *vs, while links and levels
    // are only checked.
    LoadState* ls = w && w->activeLoad && &w->activeLoad->vs == vs ? w->activeLoad : nullptr;
    std::string text = trim(line);
    // Without a blank find_first_of gives npos, so the whole text is the key and rest points at
    // the closing zero.
    std::string key = text.substr(0, text.find_first_of(" \t"));
    const char* rest = text.c_str() + key.size();
    for (auto& c : key)
        c = (char)std::toupper((unsigned char)c);
    NumberRead got = NumberRead::Ok;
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
            got = NumberRead::Unreadable;
        }
    } else if (key == "RPOS") {
        got = vec3(rest, &vs->rpos, 1.0);
    } else if (key == "RVEL") {
        got = vec3(rest, &vs->rvel, 1.0);
    } else if (key == "AROT") {
        got = vec3(rest, &vs->arot, RAD);
    } else if (key == "VROT") {
        got = vec3(rest, &vs->vrot, RAD);
    } else if (key == "POS") {
        double ll[2];
        got = readNumbers(rest, ll, 2);
        if (got == NumberRead::Ok) {
            vs->surf_lng = ll[0] * RAD;
            vs->surf_lat = ll[1] * RAD;
        }
    } else if (key == "HEADING") {
        double h;
        got = readNumbers(rest, &h, 1);
        if (got == NumberRead::Ok) vs->surf_hdg = h * RAD;
    } else if (key == "PRPLEVEL" || key == "THLEVEL") {
        std::istringstream in(rest);
        std::string item;
        while (in >> item) {
            int idx;
            double level;
            const char* p = item.c_str();
            if (!smallIndex(p, &idx) || *p != ':') {
                // A bad item is passed over and the ones after it are still read; got remembers
                // the failure for the warning below.
                got = NumberRead::Unreadable;
                continue;
            }
            const NumberRead one = readNumbers(p + 1, &level, 1);
            if (one != NumberRead::Ok) {
                got = one;
                continue;
            }
            if (!ls) continue;
            if (key == "PRPLEVEL")
                ls->fuel.push_back({(DWORD)idx, level});
            else
                ls->thrust.push_back({(DWORD)idx, level});
        }
        if (ls) ls->bindLists();
    } else if (key == "ATTACHED") {
        const char* p = rest;
        int cp, pp;
        // The parent's name is the rest of the line after the comma.
        if (indexPair(p, &cp, &pp) && *p == ',' && !trim(p + 1).empty()) {
            // The link is only noted here, since the parent may stand later in the file; link
            // joins the two once the vessels are built.
            if (ls) ls->attach.push_back({cp, pp, trim(p + 1), lineOf(ls)});
        } else {
            got = NumberRead::Unreadable;
        }
    } else if (key == "DOCKINFO") {
        std::vector<PendingDock> links;
        if (!readLinks(rest, &links))
            got = NumberRead::Unreadable;
        else if (ls)
            for (PendingDock& d : links) {
                // Each link carries its line number, because link may warn about it long after
                // currentLine has moved on.
                d.line = lineOf(ls);
                ls->docks.push_back(d);
            }
    } else {
        // Modules hand over their own keys too; only the host's own reading reports them.
        if (w && w->hostParsing) warnLine(w, ls, "unknown scenario line '" + text + "'");
        return;
    }
    if (got != NumberRead::Ok)
        warnLine(w, ls,
                 (got == NumberRead::OutOfRange ? "number not finite or beyond 1e12 in scenario "
                                                  "line '"
                                                : "cannot read scenario line '") +
                     text + "', line ignored");
}
