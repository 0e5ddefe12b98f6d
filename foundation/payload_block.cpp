// Block lines of the member table: PAYLOAD, STAGE, ENDSTAGE and ENDCVE, in
// scenarios and in messages.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "api_text.h"
#include "bounded_text.h"
#include "common_vessel_ex.h"

namespace {

const int KEYWORD_COPY_SIZE = 128; // a keyword up to 127

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

const char* SkipBlanks(const char* p) {
    while (*p && IsBlank(*p))
        ++p;
    return p;
}

// Reads the next word into out (PAYLOAD_NAME_SIZE characters), cut at 127;
// the rest of a longer word is skipped. False when no word is left.
bool ReadWord(const char*& p, char* out) {
    int used = 0;
    if (std::sscanf(p, " %127s%n", out, &used) != 1) return false;
    p += used;
    while (*p && !IsBlank(*p))
        ++p;
    return true;
}

// The velocity a member separates with, from its offset in the carrier.
VECTOR3 SeparationFromOffset(const VECTOR3& p) {
    double len = length(p);
    if (len <= 0.01) return _V(0, 0, 0.5);
    VECTOR3 u = p / len;
    if (std::fabs(u.z) > 0.99) return _V(0, 0, 0.5);
    VECTOR3 h = _V(u.x, u.y, 0);
    return h / (0.5 * length(h));
}

bool SaneNumber(double v) {
    return std::isfinite(v) && std::fabs(v) <= BLOCK_NUMBER_LIMIT;
}

// A refused block line goes to the log, shortened.
void LogRefused(const char* why, const char* line) {
    char text[200];
    std::snprintf(text, sizeof(text), "%s: %.120s...", why, line);
    oapiWriteLog(text);
}

bool StartsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

} // namespace

int COMMON_VESSEL_EX::OpenLevelAfter(int index) const {
    const PAYLOAD_SLOT& s = slots[index];
    return s.kind == 1 ? index : s.parent;
}

// Number of levels that close after the member in slot index, so that a
// reader that closes a level by moving to the stage's parent stands at
// nextParent afterwards. Walks outwards through stages of strictly lower
// index only, and never past stopAt.
int COMMON_VESSEL_EX::LevelsEndingAfter(int index, int nextParent, int stopAt) const {
    int level = OpenLevelAfter(index);
    int count = 0;
    int bound = index + 1;
    while (level != nextParent && level > stopAt && level < bound) {
        ++count;
        bound = level;
        level = slots[level].parent;
    }
    return count;
}

void COMMON_VESSEL_EX::SavePayloadStack(FILEHANDLE scn) {
    char line[BLOCK_LINE_SIZE];
    for (int i = 0; i < MAX_PAYLOAD_SLOTS && slots[i].inUse; ++i) {
        const PAYLOAD_SLOT& s = slots[i];
        const char* keyword = s.kind == 1 ? "STAGE" : "PAYLOAD";
        // The line as read back: keyword, blank, fields.
        const int n =
            std::snprintf(line, sizeof(line), "%s %s %s %s %.2lf %.2lf %.2lf %.2lf %.2lf %.2lf",
                          keyword, s.name, s.mesh.meshName, s.className, s.mesh.offset.x,
                          s.mesh.offset.y, s.mesh.offset.z, s.mass, s.pitch, s.fuelLevel);
        if (n < 0 || n >= BLOCK_LINE_SIZE)
            LogRefused("block line too long, not saved", line);
        else
            oapiWriteScenario_string(scn, ApiText(keyword), line + std::strlen(keyword) + 1);
        if (i == MAX_PAYLOAD_SLOTS - 1) break;
        int nextParent = slots[i + 1].inUse ? slots[i + 1].parent : -1;
        int ends = LevelsEndingAfter(i, nextParent, -1);
        for (int k = 0; k < ends; ++k)
            oapiWriteScenario_string(scn, ApiText("ENDSTAGE"), ApiText(""));
    }
}

void COMMON_VESSEL_EX::ParsePayloadLine(const char* line) {
    if (!line) return;
    // The first word, cut at KEYWORD_COPY_SIZE - 1 characters.
    const char* start = SkipBlanks(line);
    const char* end = start;
    while (*end && !IsBlank(*end))
        ++end;
    char word[KEYWORD_COPY_SIZE];
    size_t n = static_cast<size_t>(end - start);
    if (n >= sizeof(word)) n = sizeof(word) - 1;
    std::memcpy(word, start, n);
    word[n] = '\0';
    if (*word) DispatchPayloadLine(word, line);
}

int COMMON_VESSEL_EX::DispatchPayloadLine(const char* keyword, const char* text) {
    char key[KEYWORD_COPY_SIZE];
    char body[MESSAGE_TEXT_SIZE];
    CopyBounded(key, sizeof(key), keyword);
    CopyBounded(body, sizeof(body), text);
    if (std::strcmp(key, "PAYLOAD") == 0 || std::strcmp(key, "STAGE") == 0 ||
        std::strcmp(key, "ENDCVE") == 0 || std::strcmp(key, "ENDSTAGE") == 0)
        ReadPayloadLine(text);
    else
        HandleMessage(key, body);
    return 1;
}

void COMMON_VESSEL_EX::ReadPayloadLine(const char* line) {
    if (!line) return;
    if (strnlen(line, BLOCK_LINE_SIZE) >= static_cast<size_t>(BLOCK_LINE_SIZE)) {
        LogRefused("block line longer than 1023 characters refused", line);
        return;
    }
    char copy[BLOCK_LINE_SIZE];
    CopyBounded(copy, sizeof(copy), line);

    int free = -1;
    for (int i = 0; i < MAX_PAYLOAD_SLOTS && free < 0; ++i)
        if (!slots[i].inUse) free = i;
    if (free < 0) return;

    const char* p = SkipBlanks(copy);
    int16_t kind;
    if (StartsWith(p, "PAYLOAD ")) {
        kind = 0;
        p += std::strlen("PAYLOAD ");
    } else if (StartsWith(p, "STAGE ")) {
        kind = 1;
        p += std::strlen("STAGE ");
    } else {
        if (StartsWith(p, "ENDCVE") || StartsWith(p, "ENDSTAGE")) {
            if (currentStage >= 0 && currentStage < MAX_PAYLOAD_SLOTS)
                currentStage = slots[currentStage].parent;
            else
                currentStage = -1;
        }
        return;
    }

    // Read every field before touching the slot: a short line adds nothing.
    char name[PAYLOAD_NAME_SIZE], meshName[PAYLOAD_NAME_SIZE], className[PAYLOAD_NAME_SIZE];
    double x, y, z, mass, pitch, fuel;
    if (!ReadWord(p, name) || !ReadWord(p, meshName) || !ReadWord(p, className)) return;
    if (std::sscanf(p, "%lf %lf %lf %lf %lf %lf", &x, &y, &z, &mass, &pitch, &fuel) != 6) return;
    const double numbers[] = {x, y, z, mass, pitch, fuel};
    for (double v : numbers)
        if (!SaneNumber(v)) {
            LogRefused("block line with a number not finite or beyond 1e12 refused", line);
            return;
        }

    PAYLOAD_SLOT& s = slots[free];
    s.kind = kind;
    CopyBounded(s.name, sizeof(s.name), name);
    CopyBounded(s.className, sizeof(s.className), className);
    s.mass = mass;
    s.pitch = pitch;
    s.fuelLevel = fuel;
    s.inUse = true;
    CopyBounded(s.mesh.meshName, sizeof(s.mesh.meshName), meshName);
    s.mesh.hMesh = oapiLoadMesh(meshName);
    s.mesh.offset = _V(x, y, z);
    s.parent = currentStage;
    s.separationVelocity = SeparationFromOffset(s.mesh.offset);
    if (kind == 1) currentStage = static_cast<int16_t>(free);
}
