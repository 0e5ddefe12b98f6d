// Matching keys in class-file and scenario lines, letter case aside.
#pragma once

#include <cctype>

// True when `text` begins with `prefix`, ignoring letter case.
inline bool StartsWithNoCase(const char* text, const char* prefix) {
    for (; *prefix; ++text, ++prefix)
        if (std::toupper(static_cast<unsigned char>(*text)) !=
            std::toupper(static_cast<unsigned char>(*prefix)))
            return false;
    return true;
}
