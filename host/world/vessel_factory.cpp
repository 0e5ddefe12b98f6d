// Creation of vessels by class name: class file, generic keys, module
// library (ovcInit), clbkSetClassCaps with the class file, then the state.
#include "host/scenario/class_file.h"
#include "host/scenario/input_file.h"
#include "host/world/module_library.h"
#include "host/world/plain_vessel.h"
#include "host/world/vessel_records.h"
#include "host/world/vessel_state.h"
#include "host/world/world.h"

namespace host {

// The module replaces the host's generic propulsion when it sets up its own.
static void dropGenericPropulsion(Vessel& v, const GenericPropulsion& gp, size_t tanksBefore,
                                  size_t thrustersBefore) {
    // A count alone can miss a replacement: if the module clears the one generic tank and adds its
    // own, the count is still 1, but the generic tank is no longer found in the list.
    const bool ownTanks = v.tanks.size() > tanksBefore || (gp.tank && indexOfTank(v, gp.tank) < 0);
    const bool ownThrusters = v.thrusters.size() > thrustersBefore;
    if (ownThrusters) {
        for (Thruster* t : gp.thrusters) {
            // Walked from the end, so that removing a group leaves the indices still to visit
            // unchanged. Only groups holding nothing but this thruster go; a group shared with
            // others stays.
            for (size_t i = v.groups.size(); i-- > 0;) {
                auto& g = v.groups[i]->thrusters;
                if (g.size() == 1 && g[0] == t) removeGroup(v, v.groups[i].get(), false);
            }
            removeThruster(v, t);
        }
    }
    if (ownTanks && gp.tank) removeTank(v, gp.tank);
}

// Name, class file and library are checked before a record exists, so those failures leave nothing
// to undo. The result is listed and has its interface, but no status has been applied and no focus
// given: createVessel does that.
Vessel* World::buildVessel(const std::string& name, const std::string& className,
                           std::string* why) {
    auto fail = [&](const std::string& reason) -> Vessel* {
        if (why) *why = reason;
        logEvent("create_failed",
                 {EventField::str("name", name), EventField::str("class", className),
                  EventField::str("reason", reason)});
        return nullptr;
    };
    if (name.empty()) return fail("empty name");
    // A vessel already waiting for deletion does not block its name.
    if (Vessel* same = findVessel(name); same && !same->pendingDelete) return fail("name in use");
    if (!insideRoot(className)) return fail("class name leaves the simulator root");
    std::string readError;
    const ClassFile* cls = classFiles().find(options_.root, className, &readError);
    if (!cls && !readError.empty()) {
        // Not an unknown class: a class file that is there but cannot be read.
        error("", readError);
        return fail(readError);
    }
    if (!cls) return fail("unknown class");
    ModuleLibrary* module = nullptr;
    std::string moduleName;
    int moduleLine = 0;
    // With no Module key, or an empty one, module stays null and the host builds a PlainVessel
    // below.
    if (cls->value("Module", &moduleName, &moduleLine) && !moduleName.empty()) {
        if (!insideRoot(moduleName)) {
            warn(cls->file.path + ":" + std::to_string(moduleLine),
                 "module name " + moduleName + " leaves the simulator root");
            return fail("module name " + moduleName + " leaves the simulator root");
        }
        // As class names, matched without regard to case when the exact name is missing.
        const std::string path = findInRoot(options_.root, "Modules/" + moduleName + ".so");
        if (path.empty()) return fail("module library " + moduleName + " not found");
        std::string loadError;
        module = openModuleLibrary(path, &loadError);
        if (!module)
            return fail("module library " + moduleName + " cannot be loaded: " + loadError);
    }

    auto owned = std::make_unique<Vessel>();
    Vessel* v = owned.get();
    v->world = this;
    v->name = name;
    v->className = className;
    v->module = module;
    // The list takes ownership before any module code runs, so v is a plain pointer from here on,
    // and a later failure has to unlist the record.
    listVessel(std::move(owned));

    const GenericPropulsion gp = applyGenericKeys(*v, *cls);
    // Counted after the generic keys and before the module runs, so that anything above these
    // counts is the module's own.
    const size_t tanksBefore = v->tanks.size(), thrustersBefore = v->thrusters.size();
    if (module) {
        v->iface = module->init(toHandle(v), v->flightModel);
        if (!v->iface) {
            unlistVessel(v);
            return fail("module refused the vessel");
        }
    } else {
        v->iface = new PlainVessel(toHandle(v), v->flightModel);
    }
    // Bound before clbkSetClassCaps, so that vesselOfInterface already finds the record while that
    // callback runs.
    bindVesselInterface(v, v->iface);
    v->callbacks = v->iface2();
    VESSEL2* v2 = v->callbacks;
    if (v2) {
        // The module reads a copy, so a vessel it creates meanwhile reads
        // the same class from its first line.
        ScenarioFile cfg = cls->file;
        v2->clbkSetClassCaps(toHandle(&cfg));
    }
    // Has to follow clbkSetClassCaps, because a module may set up its tanks and thrusters there as
    // well as in init.
    dropGenericPropulsion(*v, gp, tanksBefore, thrustersBefore);
    return v;
}

// The status pointer is untyped, so statusVersion must match what it points to: 2 means
// VESSELSTATUS2, any other value is read as VESSELSTATUS. A null status leaves the vessel as
// buildVessel made it.
Vessel* World::createVessel(const std::string& name, const std::string& className,
                            const void* status, int statusVersion) {
    Vessel* v = buildVessel(name, className);
    if (!v) return nullptr;
    VESSEL2* v2 = v->callbacks;
    if (status && statusVersion == 2) {
        if (v2)
            v2->clbkSetStateEx(status);
        else
            applyStatus(*v, *static_cast<const VESSELSTATUS2*>(status));
    } else if (status) {
        applyStatus(*v, *static_cast<const VESSELSTATUS*>(status));
    }
    logEvent("created", {EventField::str("name", name), EventField::str("class", className)});
    // Only fills an empty focus; a vessel created while another has it does not take it over.
    if (!focus_ && v->enableFocus) setFocus(v);
    // Comes last, so the module sees the vessel with its status applied and the focus settled.
    if (v2) v2->clbkPostCreation();
    return v;
}

} // namespace host
