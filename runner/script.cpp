/*
 * Turns script text into a list of commands sorted by time, and commands back into words for
 * messages. A file's text goes to parseScriptText, which drops comments and gives each remaining
 * line to parseLine for the time and parseBody for the command. For when and after, parseBody and
 * parseThen call each other and build a chain through then. The line parsers return an empty
 * string on success and the reason otherwise; path and line number are put in front at the end.
 * The caller's list is replaced only after the whole text has parsed.
 */
#include "runner/script.h"

#include <algorithm>
#include <sstream>

#include "host/scenario/input_file.h"
#include "host/world/world.h"
#include "runner/script_words.h"

namespace runner {

namespace {

bool oneOf(const std::string& s, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (s == n) return true;
    return false;
}

// Declared ahead because parseThen and parseBody call each other.
std::string parseBody(std::string_view rest, Command* c, int depth);

// The command that when or after runs, one level deeper than c. Deeper
// lines are refused: no script needs them, and describing or copying a
// command follows the chain.
std::string parseThen(std::string_view rest, Command* c, int depth) {
    // The first when or after of a line arrives with depth 0, so sixteen pass and the seventeenth,
    // at depth 16, is refused.
    if (depth >= kMaxNesting)
        return "more than " + std::to_string(kMaxNesting) + " when/after nested in one line";
    auto then = std::make_shared<Command>();
    // The inner command runs on its own later, and its warnings need the script line too.
    then->line = c->line;
    const std::string reason = parseBody(rest, then.get(), depth + 1);
    // Each level puts its name in front, so a bad delay inside a when reads "when: after: bad
    // delay 'x'".
    if (!reason.empty()) return c->name + ": " + reason;
    c->then = std::move(then);
    return "";
}

// The command name and its arguments; the reason on failure. depth counts
// the when and after this command stands behind.
std::string parseBody(std::string_view rest, Command* c, int depth) {
    // nextWord shortens rest as it reads, so below, rest holds just the arguments not yet taken,
    // and text left in it after the last expected one is an error.
    c->name = nextWord(rest);
    const std::string& n = c->name;
    if (n.empty()) return "command missing";
    if (n == "key" || n == "down" || n == "up") {
        const std::string keyText = nextWord(rest);
        if (keyText.empty() || !rest.empty()) return n + ": expected one key";
        if (!parseKeySpec(keyText, &c->key)) return n + ": bad key '" + keyText + "'";
        // Kept as written because describe() prints arg, not the parsed key.
        c->arg = keyText;
    } else if (oneOf(n, {"focus", "delete", "save", "inspect", "hud", "target"})) {
        if (rest.empty()) return n + ": argument missing";
        // Takes the whole remainder, so vessel names and file paths may hold spaces.
        c->arg = std::string(rest);
    } else if (n == "timeaccel") {
        c->arg = nextWord(rest);
        if (!rest.empty() || !parseNumber(c->arg, &c->factor) || c->factor < host::kMinTimeAccel ||
            c->factor > host::kMaxTimeAccel)
            return "timeaccel: bad factor '" + c->arg + "' (0.1 to 100000)";
    } else if (n == "message") {
        // Here the vessel is a single word, since the message name follows it; the text takes the
        // rest of the line and may be empty.
        c->arg = nextWord(rest);
        c->messageName = nextWord(rest);
        c->messageText = std::string(rest);
        if (c->messageName.empty()) return "message: expected VESSEL NAME [TEXT]";
    } else if (n == "when") {
        const std::string reason = parseCondition(rest, &c->condition);
        if (!reason.empty()) return "when: " + reason;
        return parseThen(rest, c, depth);
    } else if (n == "after") {
        const std::string s = nextWord(rest);
        if (!parseNumber(s, &c->factor) || c->factor < 0) return "after: bad delay '" + s + "'";
        return parseThen(rest, c, depth);
    } else if (n == "guide") {
        c->arg = nextWord(rest);
        if (c->arg == "off") {
            if (!rest.empty()) return "guide off: unexpected '" + std::string(rest) + "'";
            return "";
        }
        if (c->arg != "land") return "guide: expected land or off, not '" + c->arg + "'";
        // The runway's designator is the last word; the base's name, which
        // may hold spaces, the words before it.
        const std::string all(rest);
        // For "North Base  33" cut is 11, the second blank: the runway is "33", and the search
        // back from cut ends at index 9, so the base is "North Base" without the blanks.
        const size_t cut = all.find_last_of(" \t");
        if (cut == std::string::npos) return "guide land: expected BASE RUNWAY";
        c->runway = all.substr(cut + 1);
        c->base = all.substr(0, all.find_last_not_of(" \t", cut) + 1);
        if (c->base.empty() || c->runway.empty()) return "guide land: expected BASE RUNWAY";
    } else if (n == "hold") {
        c->arg = nextWord(rest);
        if (c->arg == "off") {
            if (!rest.empty()) return "hold off: unexpected '" + std::string(rest) + "'";
            return "";
        }
        if (!oneOf(c->arg, {"pitch", "aoa", "bank"}))
            return "hold: expected pitch, aoa, bank or off, not '" + c->arg + "'";
        const std::string s = nextWord(rest);
        if (!rest.empty() || !parseNumber(s, &c->factor) || c->factor < -180 || c->factor > 180)
            return "hold " + c->arg + ": bad angle '" + s + "'";
    } else if (n == "throttle") {
        c->arg = nextWord(rest);
        if (!oneOf(c->arg, {"main", "retro", "hover"}))
            return "throttle: expected main, retro or hover, not '" + c->arg + "'";
        const std::string s = nextWord(rest);
        if (!rest.empty() || !parseNumber(s, &c->factor) || c->factor < 0 || c->factor > 1)
            return "throttle: bad level '" + s + "' (0 to 1)";
    } else if (n == "adctrl") {
        c->arg = nextWord(rest);
        if (!rest.empty() || !oneOf(c->arg, {"on", "off"})) return "adctrl: expected on or off";
    } else {
        return "unknown command '" + n + "'";
    }
    return "";
}

// Reads one non-empty line into c; the reason on failure.
std::string parseLine(std::string_view rest, Command* c) {
    const std::string timeText = nextWord(rest);
    if (!parseNumber(timeText, &c->time) || c->time < 0) return "bad time '" + timeText + "'";
    return parseBody(rest, c, 0);
}

// Default stream formatting keeps six significant digits: 0.1234567 reads 0.123457. The result is
// for messages, not for calculation.
std::string number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

} // namespace

// A conditional command's text, followed by the command it runs.
static std::string withThen(std::string head, const Command& c) {
    // describe() calls this again for a nested when or after; the limit on nesting keeps that
    // recursion short.
    if (c.then) {
        head += ' ';
        head += describe(*c.then);
    }
    return head;
}

std::string describe(const Command& c) {
    const std::string& n = c.name;
    if (n == "when") return withThen("when " + c.condition.text, c);
    if (n == "after") return withThen("after " + number(c.factor), c);
    // "hold off" has no angle and its factor is just the default, so it falls through to the
    // general form at the end.
    if (n == "hold" && c.arg != "off") return "hold " + c.arg + " " + number(c.factor);
    if (n == "throttle") return "throttle " + c.arg + " " + number(c.factor);
    if (n == "message") return "message " + c.arg + " " + c.messageName + " " + c.messageText;
    return c.arg.empty() ? n : n + " " + c.arg;
}

bool parseScriptText(const std::string& text, const std::string& path,
                     std::vector<Command>* commands, std::string* error) {
    std::istringstream in(text);
    std::string raw;
    std::vector<Command> out;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so that messages give the line
        // number an editor shows.
        ++lineNo;
        // A '#' cuts the line wherever it stands, so no name, path or message text can contain
        // one.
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
    // Stable, so commands given for one time keep their written order, such as a "down" before the
    // "up" of the same key.
    std::stable_sort(out.begin(), out.end(),
                     [](const Command& a, const Command& b) { return a.time < b.time - 1e-6; });
    *commands = std::move(out);
    return true;
}

bool parseScript(const std::string& path, std::vector<Command>* commands, std::string* error) {
    std::string text, reason;
    const host::InputRead got = host::readInputFile(path, &text, &reason);
    if (got != host::InputRead::Ok) {
        *error = path + ":0: cannot read script file: " +
                 (got == host::InputRead::Missing ? "no such file" : reason);
        return false;
    }
    return parseScriptText(text, path, commands, error);
}

} // namespace runner
