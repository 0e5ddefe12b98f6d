// The spaceplane's scenario lines: written in a fixed order after the host's
// own, read back in any order and letter case.
#include "quorvel.h"

#include <cstdio>
#include <cstring>

#include "api_text.h"
#include "text_match.h"

namespace {

// Flags saved as 0 or 1, after CONFIGURATION, in this order.
struct FlagKey {
    const char* key;
    bool Quorvel::*flag;
};

const FlagKey FLAG_KEYS[] = {
    {"SHIELDGONE", &Quorvel::shieldGone},
    {"EJECTED", &Quorvel::ejected},
    {"EVA", &Quorvel::evaActive},
    {"DEORBIT FIRED", &Quorvel::deorbitFired},
    {"THRUST TERMINATED", &Quorvel::thrustTerminated},
};

const char* const CONFIGURATION_KEY = "CONFIGURATION";

// Moving parts saved as "state position".
struct PartKey {
    const char* key;
    int32_t Quorvel::*state;
    double Quorvel::*pos;
};

const PartKey PART_KEYS[] = {
    {"GEAR", &Quorvel::gearState, &Quorvel::gearPos},
    {"DOORS", &Quorvel::doorsState, &Quorvel::doorsPos},
    {"BRAKES", &Quorvel::brakesState, &Quorvel::brakesPos},
    {"HATCH", &Quorvel::hatchState, &Quorvel::hatchPos},
};

// The value after `key` when the line starts with it, letter case aside;
// null otherwise.
const char* valueAfterKey(const char* line, const char* key) {
    if (!StartsWithNoCase(line, key)) return nullptr;
    const char* value = line + std::strlen(key);
    while (*value == ' ' || *value == '\t')
        ++value;
    return value;
}

} // namespace

// Reads one of the spaceplane's own lines; false if the line is none of them.
static bool readOwnLine(Quorvel& q, const char* line) {
    int i = 0;
    if (const char* value = valueAfterKey(line, CONFIGURATION_KEY)) {
        if (std::sscanf(value, "%d", &i) == 1) q.configuration = i;
        return true;
    }
    for (const FlagKey& f : FLAG_KEYS) {
        if (const char* value = valueAfterKey(line, f.key)) {
            if (std::sscanf(value, "%d", &i) == 1) q.*f.flag = i != 0;
            return true;
        }
    }
    for (const PartKey& p : PART_KEYS) {
        if (const char* value = valueAfterKey(line, p.key)) {
            if (!ReadMovingPart(value, q.*p.state, q.*p.pos))
                oapiWriteLog("moving part line with a bad state or position ignored");
            return true;
        }
    }
    return false;
}

void Quorvel::clbkSaveState(FILEHANDLE scn) {
    SaveDefaultState(scn);
    oapiWriteScenario_int(scn, ApiText(CONFIGURATION_KEY), configuration);
    for (const FlagKey& f : FLAG_KEYS) {
        oapiWriteScenario_int(scn, ApiText(f.key), this->*f.flag ? 1 : 0);
    }
    for (const PartKey& p : PART_KEYS) {
        char value[64];
        std::snprintf(value, sizeof value, "%d %0.4f", this->*p.state, this->*p.pos);
        oapiWriteScenario_string(scn, ApiText(p.key), value);
    }
    SavePayloadStack(scn);
}

void Quorvel::clbkLoadStateEx(FILEHANDLE scn, void* status) {
    char* line = nullptr;
    while (oapiReadScenario_nextline(scn, line)) {
        if (!readOwnLine(*this, line)) ParsePayloadLine(line);
        ParseScenarioLineEx(line, status);
    }
    ApplyConfiguration();

    // Two toggles turn rest at 0 into "moving to 0" and rest at 1 into
    // "moving to 1", so the next frame sets each animation to its loaded
    // position and the frame after puts the part at rest again.
    ToggleGear();
    ToggleGear();
    if (!ejected) {
        ToggleHatch();
        ToggleHatch();
    }
    ToggleBrakes();
    ToggleBrakes();
    ToggleBayDoors();
    ToggleBayDoors();
}
