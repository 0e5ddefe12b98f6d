/*
 * Reads the command line into an Options record, one argument at a time from left to right.
 * Options with a value take the next argument through a shared lambda; numbers are checked for
 * range before they are stored. The first problem ends parsing with a message in *error, and
 * fields set before it keep their new values.
 */
#include "runner/options.h"

#include <set>

#include "host/scenario/number_text.h"

namespace runner {

using host::readNumber;

bool parseOptions(int argc, char** argv, Options* o, std::string* error) {
    std::set<std::string> given; // options with a value: a second one would silently win
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i past the value, so the loop doesn't see it as an argument. The value is taken
        // whatever it looks like: "--save --hud" saves to a file named "--hud".
        auto value = [&](std::string* out) {
            if (i + 1 >= argc) {
                *error = "option " + a + " needs a value";
                return false;
            }
            // Names are tracked rather than fields, so a repeat is caught even when the first
            // value was empty.
            if (!given.insert(a).second) {
                *error = "option " + a + " given twice";
                return false;
            }
            *out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--root") {
            if (!value(&o->root)) return false;
        } else if (a == "--dt" || a == "--until" || a == "--record-every" || a == "--max-frames") {
            if (!value(&v)) return false;
            double x;
            // x is only looked at once readNumber has succeeded. A frame count must be whole: 1.5
            // becomes 1 as a long, differs from x and is refused.
            const bool ok = readNumber(v, &x) && (a == "--dt"      ? x >= kMinDt && x <= kMaxDt
                                                  : a == "--until" ? x >= 0
                                                  : a == "--record-every" ? x > 0
                                                                          : x >= 1 && x == (long)x);
            if (!ok) {
                *error = "option " + a + ": bad value '" + v + "'";
                return false;
            }
            if (a == "--max-frames")
                o->maxFrames = (long)x;
            else
                (a == "--dt" ? o->dt : (a == "--until" ? o->until : o->recordEvery)) = x;
        } else if (a == "--record") {
            if (!value(&o->record)) return false;
        } else if (a == "--plot") {
            if (!value(&o->plot)) return false;
        } else if (a == "--script") {
            if (!value(&o->script)) return false;
        } else if (a == "--save") {
            if (!value(&o->save)) return false;
        } else if (a == "--events") {
            if (!value(&o->events)) return false;
        } else if (a == "--inspect") {
            if (!value(&o->inspect)) return false;
        } else if (a == "--hud") {
            if (!value(&o->hud)) return false;
        } else if (a == "--no-sound") {
            // The two switches without a value may be repeated without harm.
            o->sound = false;
        } else if (a == "--no-messages") {
            o->messages = false;
        } else if (a.size() > 1 && a[0] == '-') {
            *error = "unknown option " + a;
            return false;
        } else if (o->scenario.empty()) {
            // A lone "-" also lands here, as only longer arguments count as options.
            o->scenario = a;
        } else {
            *error = "more than one scenario: " + a;
            return false;
        }
    }
    if (o->scenario.empty()) {
        *error = "no scenario given";
        return false;
    }
    return true;
}

} // namespace runner
