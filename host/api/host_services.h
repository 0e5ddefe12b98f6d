// Host functions for the outside libraries (message module, sound service).
// They are not part of the vessel API: vessel modules never call them.
#pragma once

#include <cstdint>

#include "OrbiterAPI.h"

class VESSEL;

// One field of an event: a text, or a number when isNumber is set.
struct HostEventField {
    const char* key;
    const char* text;
    double number;
    bool isNumber;
};

// Appends an event to the host's event log: {"t": simulation time, "type": type, fields...}.
OAPIFUNC void hostLogEvent(const char* type, const HostEventField* fields, int count);

// A serial number that identifies a live vessel for the whole run and is never
// reused; 0 when the interface belongs to no live vessel.
OAPIFUNC uint64_t hostVesselSerial(const VESSEL* vessel);

// The name of the live vessel with that serial, or null when it is gone.
OAPIFUNC const char* hostVesselNameBySerial(uint64_t serial);
