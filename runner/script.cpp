#include "runner/script.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/scenario/number_text.h"
#include "host/world/world.h"

namespace runner {

static std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Splits off the first word; the rest is trimmed.
static std::string word(std::string& rest) {
    rest = trimmed(rest);
    const auto sp = rest.find_first_of(" \t");
    std::string w = rest.substr(0, sp);
    rest = sp == std::string::npos ? "" : trimmed(rest.substr(sp));
    return w;
}

static bool number(const std::string& s, double* out) {
    return host::readNumber(s, out);
}

// Reads one non-empty line into c; the reason on failure.
static std::string parseLine(std::string rest, Command* c) {
    const std::string timeText = word(rest);
    if (!number(timeText, &c->time) || c->time < 0) return "bad time '" + timeText + "'";
    c->name = word(rest);
    const std::string& n = c->name;
    if (n.empty()) return "command missing";
    if (n == "key" || n == "down" || n == "up") {
        const std::string keyText = word(rest);
        if (keyText.empty() || !rest.empty()) return n + ": expected one key";
        if (!parseKeySpec(keyText, &c->key)) return n + ": bad key '" + keyText + "'";
        c->arg = keyText;
    } else if (n == "focus" || n == "delete" || n == "save" || n == "inspect" || n == "hud") {
        if (rest.empty()) return n + ": argument missing";
        c->arg = rest;
    } else if (n == "timeaccel") {
        c->arg = word(rest);
        if (!rest.empty() || !number(c->arg, &c->factor) || c->factor < host::kMinTimeAccel ||
            c->factor > host::kMaxTimeAccel)
            return "timeaccel: bad factor '" + c->arg + "' (0.1 to 100000)";
    } else if (n == "message") {
        c->arg = word(rest);
        c->messageName = word(rest);
        c->messageText = rest;
        if (c->messageName.empty()) return "message: expected VESSEL NAME [TEXT]";
    } else {
        return "unknown command '" + n + "'";
    }
    return "";
}

bool parseScriptText(const std::string& text, const std::string& path,
                     std::vector<Command>* commands, std::string* error) {
    std::istringstream in(text);
    std::string raw;
    std::vector<Command> out;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        const auto hash = raw.find('#');
        const std::string line = trimmed(hash == std::string::npos ? raw : raw.substr(0, hash));
        if (line.empty()) continue;
        Command c;
        c.line = lineNo;
        const std::string reason = parseLine(line, &c);
        if (!reason.empty()) {
            *error = path + ":" + std::to_string(lineNo) + ": " + reason;
            return false;
        }
        out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Command& a, const Command& b) { return a.time < b.time - 1e-6; });
    *commands = std::move(out);
    return true;
}

bool parseScript(const std::string& path, std::vector<Command>* commands, std::string* error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        *error = path + ":0: cannot read script file";
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return parseScriptText(ss.str(), path, commands, error);
}

} // namespace runner
