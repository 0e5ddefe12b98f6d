#include "runner/key_names.h"

#include <cctype>
#include <cstdlib>

#include "OrbiterAPI.h"

namespace runner {

static std::string upper(std::string s) {
    for (auto& c : s)
        c = (char)std::toupper((unsigned char)c);
    return s;
}

static int keyCode(const std::string& k) {
    static const int letters[26] = {
        OAPI_KEY_A, OAPI_KEY_B, OAPI_KEY_C, OAPI_KEY_D, OAPI_KEY_E, OAPI_KEY_F, OAPI_KEY_G,
        OAPI_KEY_H, OAPI_KEY_I, OAPI_KEY_J, OAPI_KEY_K, OAPI_KEY_L, OAPI_KEY_M, OAPI_KEY_N,
        OAPI_KEY_O, OAPI_KEY_P, OAPI_KEY_Q, OAPI_KEY_R, OAPI_KEY_S, OAPI_KEY_T, OAPI_KEY_U,
        OAPI_KEY_V, OAPI_KEY_W, OAPI_KEY_X, OAPI_KEY_Y, OAPI_KEY_Z};
    static const int digits[10] = {OAPI_KEY_0, OAPI_KEY_1, OAPI_KEY_2, OAPI_KEY_3, OAPI_KEY_4,
                                   OAPI_KEY_5, OAPI_KEY_6, OAPI_KEY_7, OAPI_KEY_8, OAPI_KEY_9};
    static const int numpad[10] = {
        OAPI_KEY_NUMPAD0, OAPI_KEY_NUMPAD1, OAPI_KEY_NUMPAD2, OAPI_KEY_NUMPAD3, OAPI_KEY_NUMPAD4,
        OAPI_KEY_NUMPAD5, OAPI_KEY_NUMPAD6, OAPI_KEY_NUMPAD7, OAPI_KEY_NUMPAD8, OAPI_KEY_NUMPAD9};
    if (k.size() == 1 && k[0] >= 'A' && k[0] <= 'Z') return letters[k[0] - 'A'];
    if (k.size() == 1 && k[0] >= '0' && k[0] <= '9') return digits[k[0] - '0'];
    if (k.size() == 7 && k.rfind("NUMPAD", 0) == 0 && std::isdigit((unsigned char)k[6]))
        return numpad[k[6] - '0'];
    if (k.size() > 2 && k.size() <= 4 && k[0] == '0' && k[1] == 'X') {
        char* end = nullptr;
        const long v = std::strtol(k.c_str() + 2, &end, 16);
        if (*end == 0 && v > 0 && v < 256) return (int)v;
    }
    return 0;
}

bool parseKeySpec(const std::string& text, KeySpec* result) {
    static const struct {
        const char* prefix;
        int code;
    } mods[] = {{"CTRL+", OAPI_KEY_LCONTROL},
                {"RCTRL+", OAPI_KEY_RCONTROL},
                {"SHIFT+", OAPI_KEY_LSHIFT},
                {"RSHIFT+", OAPI_KEY_RSHIFT},
                {"ALT+", OAPI_KEY_LALT}};
    std::string rest = upper(text);
    KeySpec out;
    for (bool found = true; found;) {
        found = false;
        for (const auto& m : mods) {
            const std::string p = m.prefix;
            if (rest.size() > p.size() && rest.rfind(p, 0) == 0) {
                out.modifiers.push_back(m.code);
                rest = rest.substr(p.size());
                found = true;
            }
        }
    }
    out.key = keyCode(rest);
    if (!out.key) return false;
    *result = out;
    return true;
}

} // namespace runner
