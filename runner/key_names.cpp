/*
 * Turns a key written as text into a key code and a list of modifier codes. parseKeySpec
 * upper-cases the text, strips modifier prefixes from the front, and hands what is left to
 * keyCode, which searches the name table and then tries a hexadecimal scan code. Code 0 means "no
 * such key" throughout, so no valid key may have it.
 */
#include "runner/key_names.h"

#include <cctype>
#include <cstdlib>

#include "OrbiterAPI.h"

namespace runner {

// The cast to unsigned char matters: toupper is undefined for negative values, which bytes above
// 0x7f become where char is signed.
static std::string upper(std::string s) {
    for (auto& c : s)
        c = (char)std::toupper((unsigned char)c);
    return s;
}

// The simulator's key-map names.
struct KeyName {
    const char* name;
    int code;
};
// Names must be in upper case, since the text is upper-cased before the exact comparison in
// keyCode.
constexpr KeyName kKeyNames[] = {
    {"ESC", OAPI_KEY_ESCAPE},
    {"1", OAPI_KEY_1},
    {"2", OAPI_KEY_2},
    {"3", OAPI_KEY_3},
    {"4", OAPI_KEY_4},
    {"5", OAPI_KEY_5},
    {"6", OAPI_KEY_6},
    {"7", OAPI_KEY_7},
    {"8", OAPI_KEY_8},
    {"9", OAPI_KEY_9},
    {"0", OAPI_KEY_0},
    {"MINUS", OAPI_KEY_MINUS},
    {"EQUALS", OAPI_KEY_EQUALS},
    {"BACK", OAPI_KEY_BACK},
    {"TAB", OAPI_KEY_TAB},
    {"Q", OAPI_KEY_Q},
    {"W", OAPI_KEY_W},
    {"E", OAPI_KEY_E},
    {"R", OAPI_KEY_R},
    {"T", OAPI_KEY_T},
    {"Y", OAPI_KEY_Y},
    {"U", OAPI_KEY_U},
    {"I", OAPI_KEY_I},
    {"O", OAPI_KEY_O},
    {"P", OAPI_KEY_P},
    {"LBRACKET", OAPI_KEY_LBRACKET},
    {"RBRACKET", OAPI_KEY_RBRACKET},
    {"RETURN", OAPI_KEY_RETURN},
    {"A", OAPI_KEY_A},
    {"S", OAPI_KEY_S},
    {"D", OAPI_KEY_D},
    {"F", OAPI_KEY_F},
    {"G", OAPI_KEY_G},
    {"H", OAPI_KEY_H},
    {"J", OAPI_KEY_J},
    {"K", OAPI_KEY_K},
    {"L", OAPI_KEY_L},
    {"SEMICOLON", OAPI_KEY_SEMICOLON},
    {"APOSTROPHE", OAPI_KEY_APOSTROPHE},
    {"GRAVE", OAPI_KEY_GRAVE},
    {"BACKSLASH", OAPI_KEY_BACKSLASH},
    {"Z", OAPI_KEY_Z},
    {"X", OAPI_KEY_X},
    {"C", OAPI_KEY_C},
    {"V", OAPI_KEY_V},
    {"B", OAPI_KEY_B},
    {"N", OAPI_KEY_N},
    {"M", OAPI_KEY_M},
    {"COMMA", OAPI_KEY_COMMA},
    {"PERIOD", OAPI_KEY_PERIOD},
    {"SLASH", OAPI_KEY_SLASH},
    {"MULTIPLY", OAPI_KEY_MULTIPLY},
    {"SPACE", OAPI_KEY_SPACE},
    {"CAPITAL", OAPI_KEY_CAPITAL},
    {"F1", OAPI_KEY_F1},
    {"F2", OAPI_KEY_F2},
    {"F3", OAPI_KEY_F3},
    {"F4", OAPI_KEY_F4},
    {"F5", OAPI_KEY_F5},
    {"F6", OAPI_KEY_F6},
    {"F7", OAPI_KEY_F7},
    {"F8", OAPI_KEY_F8},
    {"F9", OAPI_KEY_F9},
    {"F10", OAPI_KEY_F10},
    {"F11", OAPI_KEY_F11},
    {"F12", OAPI_KEY_F12},
    {"NUMLOCK", OAPI_KEY_NUMLOCK},
    {"SCROLL", OAPI_KEY_SCROLL},
    {"NUMPAD0", OAPI_KEY_NUMPAD0},
    {"NUMPAD1", OAPI_KEY_NUMPAD1},
    {"NUMPAD2", OAPI_KEY_NUMPAD2},
    {"NUMPAD3", OAPI_KEY_NUMPAD3},
    {"NUMPAD4", OAPI_KEY_NUMPAD4},
    {"NUMPAD5", OAPI_KEY_NUMPAD5},
    {"NUMPAD6", OAPI_KEY_NUMPAD6},
    {"NUMPAD7", OAPI_KEY_NUMPAD7},
    {"NUMPAD8", OAPI_KEY_NUMPAD8},
    {"NUMPAD9", OAPI_KEY_NUMPAD9},
    {"SUBTRACT", OAPI_KEY_SUBTRACT},
    {"ADD", OAPI_KEY_ADD},
    {"DECIMAL", OAPI_KEY_DECIMAL},
    {"NUMPADENTER", OAPI_KEY_NUMPADENTER},
    {"DIVIDE", OAPI_KEY_DIVIDE},
    {"SYSRQ", OAPI_KEY_SYSRQ},
    {"HOME", OAPI_KEY_HOME},
    {"UP", OAPI_KEY_UP},
    {"PGUP", OAPI_KEY_PRIOR},
    {"LEFT", OAPI_KEY_LEFT},
    {"RIGHT", OAPI_KEY_RIGHT},
    {"END", OAPI_KEY_END},
    {"DOWN", OAPI_KEY_DOWN},
    {"PGDOWN", OAPI_KEY_NEXT},
    {"INSERT", OAPI_KEY_INSERT},
    {"DELETE", OAPI_KEY_DELETE},
};

// Expects upper-case text, which is why the prefix is tested as "0X".
static int keyCode(const std::string& k) {
    for (const KeyName& n : kKeyNames)
        if (k == n.name) return n.code;
    // One or two digits must follow the prefix: "0x1c" arrives as "0X1C" and gives 28, while "0X"
    // alone gives 0.
    if (k.size() > 2 && k.size() <= 4 && k[0] == '0' && k[1] == 'X') {
        char* end = nullptr;
        const long v = std::strtol(k.c_str() + 2, &end, 16);
        // The whole rest must be a number, so "0X1G" fails; "0X00" fails too, as 0 stands for no
        // key.
        if (*end == 0 && v > 0 && v < 256) return (int)v;
    }
    return 0;
}

// Returns false for an unknown key and then leaves *result as it was, because the parts are
// gathered in a local KeySpec first.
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
    // Passes repeat until one finds no prefix, so modifiers may come in any order. "shift+ctrl+a"
    // loses SHIFT+ in the first pass and CTRL+ in the second; the third finds nothing and leaves
    // "A". A modifier given twice is listed twice.
    for (bool found = true; found;) {
        found = false;
        for (const auto& m : mods) {
            const std::string p = m.prefix;
            // Something must remain after the prefix: a bare "ctrl+" stays whole and then fails as
            // a key name. Matching only at the start keeps "RCTRL+" from being taken for "CTRL+".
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
