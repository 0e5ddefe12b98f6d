// The crew member's keys in its class configuration file.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "crew_member.h"
#include "orbiter_sound.h"
#include "text_match.h"

namespace {

enum ClassKeyKind {
    KEY_MESHNAME,
    KEY_AMBIANCE,
    KEY_NO_EFFECT,
    KEY_MASS,
    KEY_MAXFUEL,
    KEY_OFS_SEAT,
    KEY_OFS_LHAND,
    KEY_OFS_RHAND,
    KEY_NUMPAD
};

struct ClassKey {
    const char* name;
    ClassKeyKind kind;
};

// Tried in this order; the first key that begins the line takes it.
const ClassKey kClassKeys[] = {
    {"Meshname", KEY_MESHNAME},
    {"Ambiance", KEY_AMBIANCE},
    {"MaxAttitudeThrust", KEY_NO_EFFECT},
    {"Isp", KEY_NO_EFFECT},
    {"Mass", KEY_MASS},
    {"MaxFuel", KEY_MAXFUEL},
    {"OFS_SEAT", KEY_OFS_SEAT},
    {"OFS_LHAND", KEY_OFS_LHAND},
    {"OFS_RHAND", KEY_OFS_RHAND},
    {"UseNumPadForWalking", KEY_NUMPAD},
};

// Values of class keys: finite and at most 1e12 in magnitude.
bool SaneValue(double v) {
    return std::isfinite(v) && std::fabs(v) <= 1e12;
}

// Reads up to three components; those not read keep their values. A
// component that is not finite or absurd leaves the whole vector as it was.
void ReadVector(const char* value, VECTOR3& v) {
    VECTOR3 r = v;
    const int read = std::sscanf(value, "%lf%lf%lf", &r.x, &r.y, &r.z);
    if (read < 1) return;
    if (!SaneValue(r.x) || !SaneValue(r.y) || !SaneValue(r.z)) {
        oapiWriteLog("class key with a number not finite or beyond 1e12 ignored");
        return;
    }
    v = r;
}

// Reads one number; a value not finite or absurd is ignored.
void ReadNumber(const char* value, double& out) {
    double r;
    if (std::sscanf(value, "%lf", &r) != 1) return;
    if (!SaneValue(r)) {
        oapiWriteLog("class key with a number not finite or beyond 1e12 ignored");
        return;
    }
    out = r;
}

} // namespace

void CREW_MEMBER::ReadClassLine(const char* line) {
    for (const ClassKey& key : kClassKeys) {
        const size_t keyLength = std::strlen(key.name);
        if (!StartsWithNoCase(line, key.name)) continue;

        // The value follows the first '=' after the key's characters.
        const char* value = std::strchr(line + keyLength, '=');
        if (value) ++value;

        if (key.kind == KEY_AMBIANCE) {
            // Without '=' the request goes out with an empty name.
            char fileName[32] = "";
            if (value) std::sscanf(value, "%31s", fileName);
            ReplaceStockSound3(soundId, fileName, SOUND_STOCK_AMBIANCE);
            SoundOptionOnOff3(soundId, SOUND_OPTION_AMBIANCE, false);
            return;
        }
        if (!value) return;

        switch (key.kind) {
        case KEY_MESHNAME: {
            char name[32];
            if (std::sscanf(value, "%31s", name) == 1) meshHandle = oapiLoadMeshGlobal(name);
            break;
        }
        case KEY_MASS:
            ReadNumber(value, dryMass);
            break;
        case KEY_MAXFUEL:
            ReadNumber(value, maxFuel);
            break;
        case KEY_OFS_SEAT:
            ReadVector(value, seatOffset);
            break;
        case KEY_OFS_LHAND:
            ReadVector(value, leftHandOffset);
            break;
        case KEY_OFS_RHAND:
            ReadVector(value, rightHandOffset);
            break;
        case KEY_NUMPAD: {
            int n = 0;
            if (std::sscanf(value, "%d", &n) == 1) useNumPad = n != 0;
            break;
        }
        case KEY_AMBIANCE:
        case KEY_NO_EFFECT:
            break;
        }
        return;
    }
}
