/*
 * Turns the state of a world into one JSON document and writes it to a file. inspectJson calls
 * vesselJson for each vessel, which passes its object through the section helpers; each adds its
 * own keys to it. Pointers between parts of a vessel come out as indices and pointers to other
 * vessels as names, with null where there is none. Json keeps insertion order, so the order of the
 * calls and assignments here is the order of the keys in the output.
 */
#include "host/report/vessel_report.h"

#include "host/report/base_report.h"
#include "host/report/output_file.h"

#include "host/report/json_value.h"
#include "host/world/mesh_store.h"
#include "host/physics/orientation.h"
#include "host/physics/frames.h"
#include "host/physics/navmodes.h"
#include "host/world/vessel_records.h"
#include "host/world/vessel_state.h"
#include "host/world/world.h"

namespace host {

// The type is used directly as an index, so the table has to stay in the numeric order of the
// group types: 3 gives THGROUP_ATT_PITCHUP. Anything outside 0 to 14, negative values included, is
// reported as THGROUP_USER.
const char* groupTypeName(int type) {
    static const char* names[] = {
        "THGROUP_MAIN",         "THGROUP_RETRO",         "THGROUP_HOVER",
        "THGROUP_ATT_PITCHUP",  "THGROUP_ATT_PITCHDOWN", "THGROUP_ATT_YAWLEFT",
        "THGROUP_ATT_YAWRIGHT", "THGROUP_ATT_BANKLEFT",  "THGROUP_ATT_BANKRIGHT",
        "THGROUP_ATT_RIGHT",    "THGROUP_ATT_LEFT",      "THGROUP_ATT_UP",
        "THGROUP_ATT_DOWN",     "THGROUP_ATT_FORWARD",   "THGROUP_ATT_BACK"};
    return type >= 0 && type <= 14 ? names[type] : "THGROUP_USER";
}

// Works like groupTypeName with six entries: 3 gives AIRCTRL_FLAP, while 6 or -1 gives
// AIRCTRL_UNKNOWN.
static const char* controlTypeName(int type) {
    static const char* names[] = {"AIRCTRL_ELEVATOR", "AIRCTRL_RUDDER",       "AIRCTRL_AILERON",
                                  "AIRCTRL_FLAP",     "AIRCTRL_ELEVATORTRIM", "AIRCTRL_RUDDERTRIM"};
    return type >= 0 && type <= 5 ? names[type] : "AIRCTRL_UNKNOWN";
}

// There is no range check: mode must lie between NAVMODE_KILLROT and NAVMODE_HOLDALT, as the loop
// in controlModesOf ensures. The names follow the numeric order of the modes.
static const char* navmodeName(int mode) {
    static const char* names[] = {"NAVMODE_KILLROT",    "NAVMODE_HLEVEL", "NAVMODE_PROGRADE",
                                  "NAVMODE_RETROGRADE", "NAVMODE_NORMAL", "NAVMODE_ANTINORMAL",
                                  "NAVMODE_HOLDALT"};
    return names[mode - NAVMODE_KILLROT];
}

// The active navigation modes by name, and the aerodynamic control mode as the
// number GetADCtrlMode gives and as the surfaces it lets the pilot move.
static void controlModesOf(const Vessel& v, Json& out) {
    Json modes = Json::array();
    for (int m = NAVMODE_KILLROT; m <= NAVMODE_HOLDALT; ++m)
        if (navmodeActive(v, m)) modes.push(navmodeName(m));
    out["navmodes"] = modes;
    const int ad = v.pilot.adCtrlMode;
    out["adctrl_mode"] = ad;
    // The mode is a bit mask: 5 (1 + 4) lists elevator and ailerons, and 0 leaves the list empty.
    Json surfaces = Json::array();
    for (auto [bit, name] : {std::pair{1, "elevator"}, {2, "rudder"}, {4, "ailerons"}})
        if (ad & bit) surfaces.push(name);
    out["adctrl_surfaces"] = surfaces;
}

// Callers pass -1 for a missing part; 0 is a real index and stays a number.
static Json indexOrNull(int i) {
    return i >= 0 ? Json(i) : Json();
}
static Json nameOrNull(const Vessel* v) {
    return v ? Json(v->name) : Json();
}
static Json textureName(const Texture* t) {
    return t ? Json(t->name) : Json();
}

// The keys depend on the vessel's situation: a landed one has lng, lat and hdg, any other has
// rpos, rvel, arot and vrot. Readers have to check landed keys for presence, since the unused set
// is left out rather than written as null. Angles are multiplied by DEG, from radians to degrees.
static Json stateOf(const Vessel& v) {
    Json s = Json::object();
    if (v.landed) {
        s["lng"] = v.lng * DEG;
        s["lat"] = v.lat * DEG;
        s["hdg"] = v.hdg * DEG;
    } else {
        s["rpos"] = v.pos;
        s["rvel"] = v.vel;
        s["arot"] = eulerAngles(v) * DEG;
        s["vrot"] = v.angVel * DEG;
    }
    return s;
}

static void propulsionOf(const Vessel& v, Json& out) {
    // Lists must start as Json::array(): push does not change the kind, so items pushed to a
    // default Json would be written as null. It also makes a vessel without tanks show [] here.
    Json tanks = Json::array();
    for (size_t i = 0; i < v.tanks.size(); ++i) {
        const Tank& t = *v.tanks[i];
        Json j;
        j["index"] = i;
        j["max"] = t.maxMass;
        j["mass"] = t.mass;
        j["efficiency"] = t.efficiency;
        // Compares addresses, so at most one tank is marked, and none when primaryTank gives null.
        j["default"] = v.primaryTank() == &t;
        tanks.push(j);
    }
    // This stores a copy, so the list has to be complete before it is assigned.
    out["tanks"] = tanks;
    Json ths = Json::array();
    for (size_t i = 0; i < v.thrusters.size(); ++i) {
        const Thruster& t = *v.thrusters[i];
        Json j;
        j["index"] = i;
        j["pos"] = t.pos;
        j["dir"] = t.dir;
        j["max0"] = t.max0;
        j["isp"] = t.isp0;
        j["isp_ref"] = t.ispRef;
        j["p_ref"] = t.pRef;
        // The tank pointer is tested before the lookup, so a thruster without a tank gets null.
        j["tank"] = indexOrNull(t.tank ? indexOfTank(v, t.tank) : -1);
        j["level"] = t.level;
        ths.push(j);
    }
    out["thrusters"] = ths;
    Json groups = Json::array();
    for (auto& g : v.groups) {
        Json j, members = Json::array();
        j["type"] = groupTypeName(g->type);
        for (auto* t : g->thrusters)
            members.push(indexOfThruster(v, t));
        j["thrusters"] = members;
        groups.push(j);
    }
    out["groups"] = groups;
}

static void visualsOf(const Vessel& v, Json& out) {
    Json meshes = Json::array();
    for (size_t i = 0; i < v.meshes.size(); ++i) {
        Json j;
        j["index"] = i;
        // A slot without a mesh is still listed, with a null name, so that index keeps matching
        // the position in v.meshes.
        j["name"] = v.meshes[i].mesh ? Json(v.meshes[i].mesh->name) : Json();
        j["offset"] = v.meshes[i].offset;
        j["visibility"] = (unsigned)v.meshes[i].visibility;
        meshes.push(j);
    }
    out["meshes"] = meshes;
    Json ex = Json::array();
    for (auto& e : v.exhausts) {
        Json j;
        j["id"] = e->id;
        j["thruster"] = indexOrNull(e->thruster ? indexOfThruster(v, e->thruster) : -1);
        j["length"] = e->lscale;
        j["width"] = e->wscale;
        // An exhaust with its own geometry, or without a thruster, reports its own position and
        // direction; otherwise both come from the thruster. The direction is then reversed,
        // because the jet leaves against the thrust: a thruster along (0, 0, 1) gives an exhaust
        // along (0, 0, -1).
        j["pos"] = e->ownGeometry || !e->thruster ? e->pos : e->thruster->pos;
        j["dir"] = e->ownGeometry || !e->thruster ? e->dir : -e->thruster->dir;
        j["texture"] = textureName(e->texture);
        ex.push(j);
    }
    out["exhausts"] = ex;
    Json st = Json::array();
    for (auto& s : v.streams) {
        Json j;
        j["thruster"] = indexOrNull(s->thruster ? indexOfThruster(v, s->thruster) : -1);
        j["reentry"] = s->reentry;
        j["pos"] = s->ownPos || !s->thruster ? s->pos : s->thruster->pos;
        // Without parameters these keys are absent, not null.
        if (s->hasParams) {
            const PARTICLESTREAMSPEC& p = s->params;
            j["flags"] = (unsigned)p.flags;
            j["srcsize"] = p.srcsize;
            j["srcrate"] = p.srcrate;
            j["v0"] = p.v0;
            j["srcspread"] = p.srcspread;
            j["lifetime"] = p.lifetime;
            j["growthrate"] = p.growthrate;
            j["atmslowdown"] = p.atmslowdown;
            j["ltype"] = (int)p.ltype;
            j["levelmap"] = (int)p.levelmap;
            j["lmin"] = p.lmin;
            j["lmax"] = p.lmax;
            j["atmsmap"] = (int)p.atmsmap;
            j["amin"] = p.amin;
            j["amax"] = p.amax;
            j["tex"] = textureName(textureOf(p.tex));
        }
        st.push(j);
    }
    out["streams"] = st;
}

static Json componentOf(const AnimComponent& c) {
    Json j, groups = Json::array();
    const MGROUP_TRANSFORM* t = c.trans;
    j["mesh"] = t ? Json(t->mesh) : Json();
    // A null grp leaves the group list empty, whatever ngrp says.
    if (t && t->grp)
        for (UINT g = 0; g < t->ngrp; ++g)
            groups.push(t->grp[g]);
    j["groups"] = groups;
    // The start and end state of the component as a pair. It is stored in j only after the switch,
    // so its key follows those of the transform.
    Json phase = Json::array();
    phase.push(c.state0);
    phase.push(c.state1);
    // A component without a transform is treated as NULLTRANSFORM and ends up as kind "none". The
    // casts below rely on Type() matching the object's real class.
    switch (t ? t->Type() : MGROUP_TRANSFORM::NULLTRANSFORM) {
    case MGROUP_TRANSFORM::ROTATE: {
        auto* r = static_cast<const MGROUP_ROTATE*>(t);
        j["kind"] = "rotate";
        j["ref"] = r->ref;
        j["axis"] = r->axis;
        // Radians to degrees: an angle of about 1.5708 is written as about 90.
        j["angle"] = (double)r->angle * DEG;
        break;
    }
    case MGROUP_TRANSFORM::TRANSLATE:
        j["kind"] = "translate";
        j["shift"] = static_cast<const MGROUP_TRANSLATE*>(t)->shift;
        break;
    case MGROUP_TRANSFORM::SCALE: {
        auto* s = static_cast<const MGROUP_SCALE*>(t);
        j["kind"] = "scale";
        j["ref"] = s->ref;
        j["scale"] = s->scale;
        break;
    }
    default:
        j["kind"] = "none";
    }
    j["phase"] = phase;
    return j;
}

static void animationsOf(const Vessel& v, Json& out) {
    Json anims = Json::array();
    for (size_t i = 0; i < v.animations.size(); ++i) {
        Json j, comps = Json::array();
        j["index"] = i;
        j["state"] = v.animations[i].state;
        for (auto& c : v.animations[i].components)
            comps.push(componentOf(*c));
        j["components"] = comps;
        anims.push(j);
    }
    out["animations"] = anims;
}

static void linksOf(const Vessel& v, Json& out) {
    Json att = Json::array();
    // Both lists go into one array, and index starts again at 0 for the second: one parent point
    // and two child points give 0, 0, 1. An entry is therefore identified by to_parent together
    // with index, not by its place in the array.
    for (const auto* list : {&v.parentPoints, &v.childPoints})
        for (size_t i = 0; i < list->size(); ++i) {
            const Attachment& a = *(*list)[i];
            Json j;
            j["index"] = i;
            j["to_parent"] = a.toParent;
            j["id"] = a.id;
            j["pos"] = a.pos;
            j["dir"] = a.dir;
            j["rot"] = a.rot;
            j["attached"] = nameOrNull(a.other);
            att.push(j);
        }
    out["attachments"] = att;
    Json docks = Json::array();
    for (size_t i = 0; i < v.docks.size(); ++i) {
        const Dock& d = *v.docks[i];
        Json j;
        j["index"] = i;
        j["pos"] = d.pos;
        j["dir"] = d.dir;
        j["rot"] = d.rot;
        j["mated"] = nameOrNull(d.mate);
        docks.push(j);
    }
    out["docks"] = docks;
}

static void aeroOf(const Vessel& v, Json& out) {
    Json af = Json::array(), cs = Json::array(), de = Json::array();
    for (size_t i = 0; i < v.airfoils.size(); ++i) {
        const Airfoil& a = *v.airfoils[i];
        Json j;
        j["index"] = i;
        j["align"] = a.align == LIFT_VERTICAL ? "vertical" : "horizontal";
        j["ref"] = a.ref;
        j["chord"] = a.c;
        j["area"] = a.S;
        j["aspect_ratio"] = a.A;
        af.push(j);
    }
    for (size_t i = 0; i < v.controlSurfaces.size(); ++i) {
        const ControlSurface& c = *v.controlSurfaces[i];
        Json j;
        j["index"] = i;
        j["type"] = controlTypeName(c.type);
        j["area"] = c.area;
        j["dcl"] = c.dCl;
        j["ref"] = c.ref;
        j["axis"] = c.axis;
        // The largest UINT marks a surface without an animation and becomes null instead of a huge
        // number.
        j["anim"] = c.anim == (UINT)-1 ? Json() : Json(c.anim);
        // Levels are kept per control type, so two surfaces of the same type report the same
        // level. The range test guards the array index; other types get 0.
        j["level"] = c.type >= 0 && c.type <= 5 ? v.controlLevels[c.type] : 0.0;
        cs.push(j);
    }
    for (size_t i = 0; i < v.dragElements.size(); ++i) {
        const DragElement& d = *v.dragElements[i];
        Json j;
        j["index"] = i;
        j["factor"] = d.factor;
        j["ref"] = d.ref;
        // The element holds a pointer to its drag value, so this is the value at the moment of the
        // report. The pointed-to variable must still exist then.
        j["value"] = d.drag ? Json(*d.drag) : Json();
        de.push(j);
    }
    out["airfoils"] = af;
    out["control_surfaces"] = cs;
    out["drag_elements"] = de;
}

static Json vesselJson(const Vessel& v) {
    // Starts as null and becomes an object with the first key, as does cw below.
    Json j;
    j["name"] = v.name;
    j["class"] = v.className;
    j["flight_status"] = v.flightStatus();
    j["orbit_stabilised"] = v.orbitStabilised;
    j["size"] = v.size;
    j["empty_mass"] = v.emptyMass;
    j["mass"] = v.mass();
    j["pmi"] = v.pmi;
    j["cross_sections"] = v.crossSections;
    Json cw;
    cw["z_pos"] = v.cwZPos;
    cw["z_neg"] = v.cwZNeg;
    cw["x"] = v.cwX;
    cw["y"] = v.cwY;
    j["cw"] = cw;
    j["rot_drag"] = v.rotDrag;
    Json td = Json::array();
    for (auto& p : v.touchdown)
        td.push(p);
    j["touchdown"] = td;
    j["camera_offset"] = v.cameraOffset;
    j["enable_focus"] = v.enableFocus;
    // The state is nested under its own key, whereas the helpers after it write straight into j.
    // Their key names must therefore differ from each other and from those above, as a repeated
    // key would replace the earlier value.
    j["state"] = stateOf(v);
    controlModesOf(v, j);
    visualsOf(v, j);
    propulsionOf(v, j);
    animationsOf(v, j);
    linksOf(v, j);
    aeroOf(v, j);
    return j;
}

std::string inspectJson(World& world) {
    Json doc;
    // Rounds to six decimals, which keeps digits from accumulated time steps out of the text:
    // 12.34567891 becomes 12.345679.
    doc["t"] = std::round(world.simTime() * 1e6) / 1e6;
    doc["focus"] = nameOrNull(world.focus());
    Json list = Json::array();
    for (auto& v : world.vessels())
        list.push(vesselJson(*v));
    doc["vessels"] = list;
    doc["bases"] = basesJson(world);
    return doc.dump();
}

// The whole text is built in memory before the file is touched. The result and *error are those of
// writeWholeFile.
bool writeInspect(World& world, const std::string& path, std::string* error) {
    return writeWholeFile(path, inspectJson(world), error);
}

} // namespace host
