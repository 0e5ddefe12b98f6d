// Separated bodies under free names.
#include "separated_vessel.h"

#include <cstdio>
#include <cstring>

void ComposeSeparatedName(const char* base, const char* suffix, int number, char* name) {
    if (!base) base = "";
    if (!suffix) suffix = "";
    char tail[32] = "";
    if (number > 1) std::snprintf(tail, sizeof tail, "-%d", number);
    const size_t room = VESSEL_NAME_SIZE - 1;
    size_t tailLen = std::strlen(tail);
    size_t suffixLen = std::strlen(suffix);
    // Space is given out from the end: number first, then suffix, then base. With number 12 the
    // tail "-12" leaves 252 of 255 characters. The tail is at most 31 long and each length is
    // limited before the next subtraction, so these unsigned differences cannot wrap.
    if (suffixLen > room - tailLen) suffixLen = room - tailLen;
    size_t baseLen = std::strlen(base);
    if (baseLen > room - tailLen - suffixLen) baseLen = room - tailLen - suffixLen;
    std::memcpy(name, base, baseLen);
    std::memcpy(name + baseLen, suffix, suffixLen);
    std::memcpy(name + baseLen + suffixLen, tail, tailLen);
    name[baseLen + suffixLen + tailLen] = '\0';
}

OBJHANDLE CreateUnderFreeName(const char* base, const char* suffix, const char* className,
                              const VESSELSTATUS& status, char* name) {
    for (int number = 1; number <= MAX_NAME_NUMBER; ++number) {
        // The name is composed afresh for each number, so a long base is cut again to fit the tail
        // and the candidates stay different.
        ComposeSeparatedName(base, suffix, number, name);
        if (oapiGetVesselByName(name)) continue;
        // The name is free: a refusal now lies with the class, and another
        // name would not change it.
        return oapiCreateVessel(name, className, status);
    }
    return nullptr;
}
