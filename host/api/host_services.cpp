// Host functions for the outside libraries.
#include "host/api/host_services.h"

#include "host/world/world.h"

using host::World;

void hostLogEvent(const char* type, const HostEventField* fields, int count) {
    World* w = World::current();
    if (!w || !type) return;
    std::vector<host::EventField> out;
    for (int i = 0; i < count && fields; ++i) {
        const HostEventField& f = fields[i];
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
    if (!w || !vessel) return 0;
    for (auto& v : w->vessels())
        if (v->iface == vessel) return v->serial;
    return 0;
}

const char* hostVesselNameBySerial(uint64_t serial) {
    World* w = World::current();
    if (!w || serial == 0) return nullptr;
    for (auto& v : w->vessels())
        if (v->serial == serial) return v->name.c_str();
    return nullptr;
}
