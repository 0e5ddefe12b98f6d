// Host functions for the outside libraries.
#include "host/api/host_services.h"

#include "host/world/world.h"

using host::World;

void hostLogEvent(const char* type, const HostEventField* fields, int count) {
    World* w = World::current();
    if (!w || !type) return;
    std::vector<host::EventField> out;
    // A null fields pointer ends the loop at once, and the event is still logged with its type
    // alone.
    for (int i = 0; i < count && fields; ++i) {
        const HostEventField& f = fields[i];
        // A field without a key is dropped. For the others isNumber wins over a text, and a field
        // with neither is logged as null.
        if (!f.key) continue;
        if (f.isNumber)
            out.push_back(host::EventField::num(f.key, f.number));
        else if (f.text)
            out.push_back(host::EventField::str(f.key, f.text));
        else
            out.push_back(host::EventField::null(f.key));
    }
    w->logEvent(type, out);
}

uint64_t hostVesselSerial(const VESSEL* vessel) {
    World* w = World::current();
    const host::Vessel* v = w && vessel ? host::vesselOfInterface(vessel) : nullptr;
    // A record of another world counts as unknown here, so its serial is not given out.
    return v && v->world == w ? v->serial : 0;
}

const char* hostVesselNameBySerial(uint64_t serial) {
    World* w = World::current();
    // The handle's value is the serial itself, so the lookup by handle also finds by serial. The
    // returned text belongs to the vessel's record and must not be kept beyond it.
    const OBJHANDLE h = reinterpret_cast<OBJHANDLE>(static_cast<uintptr_t>(serial));
    const host::Vessel* v = w && serial ? w->findVessel(h) : nullptr;
    return v ? v->name.c_str() : nullptr;
}
