/*
 * Turns a campaign's TOML file into a Campaign, checking each key as it is read. One pass over the
 * top-level keys stores the plain settings and hands each [[disperse]] and [[require]] table to
 * its own function; the required settings are checked after the pass, once it is known which keys
 * were present. All checks report through one Reader, which holds the first message until the end,
 * when it is copied to the caller. On failure the Campaign may be partly filled and must not be
 * used.
 */
#include "campaign/campaign_file.h"

#include <cmath>
#include <filesystem>
#include <set>
#include <toml++/toml.h>

#include "campaign/measures.h"

namespace fs = std::filesystem;

namespace campaign {

namespace {

// Reads one file's keys, each error naming the file and the line.
class Reader {
  public:
    explicit Reader(std::string path) : path_(std::move(path)) {}

    bool fail(int line, const std::string& what) {
        // Only the first error is kept, so a later, more general failure can't hide the cause. The
        // result is false in either case, which lets callers fail and return in one statement.
        if (error_.empty()) error_ = path_ + ":" + std::to_string(line) + ": " + what;
        return false;
    }
    static int lineOf(const toml::node& n) { return static_cast<int>(n.source().begin.line); }
    const std::string& error() const { return error_; }

    bool number(const toml::node& n, const std::string& key, double* out) {
        // TOML allows inf and nan as floats. Refusing them here means the range checks further
        // down never compare against a NaN, which would slip through tests such as x <= 0.0.
        if (auto v = n.value<double>(); v && std::isfinite(*v)) {
            *out = *v;
            return true;
        }
        return fail(lineOf(n), key + " must be a number");
    }
    // A list of exactly count numbers.
    bool numbers(const toml::node& n, const std::string& key, size_t count, double* out) {
        // as_array gives null for a node of another type, so a single number is refused like a
        // list of the wrong length. The caller's buffer must have room for count values, and may
        // be partly written when an element is bad.
        const toml::array* a = n.as_array();
        if (!a || a->size() != count)
            return fail(lineOf(n),
                        key + " must be a list of " + std::to_string(count) + " numbers");
        for (size_t i = 0; i < count; ++i)
            if (!number(*a->get(i), key, &out[i])) return false;
        return true;
    }
    bool text(const toml::node& n, const std::string& key, std::string* out) {
        if (auto v = n.value<std::string>()) {
            *out = *v;
            return true;
        }
        return fail(lineOf(n), key + " must be a string");
    }

  private:
    std::string path_, error_;
};

// A file beside the campaign file, else under the root's Scenarios/.
std::string locate(const std::string& name, const fs::path& dir, const std::string& root) {
    // The error code overload keeps exists from throwing; a path that can't be examined counts as
    // absent. When the file is in neither place the Scenarios path is returned all the same, with
    // no error raised here.
    std::error_code ec;
    const fs::path p(name);
    if (p.is_absolute()) return p.lexically_normal().string();
    if (fs::exists(dir / p, ec)) return (dir / p).lexically_normal().string();
    return (fs::path(root) / "Scenarios" / p).lexically_normal().string();
}

bool readDispersion(Reader& r, const toml::table& t, DispersionSpec* d) {
    // The caller sets the line beforehand; it serves for errors about the table as a whole, while
    // errors about one key use that key's line.
    const int line = d->line;
    std::string reason;
    const toml::node* what = t.get("what");
    if (!what) return r.fail(line, "a [[disperse]] needs what");
    if (!r.text(*what, "what", &d->what)) return false;
    if (!readTarget(d->what, &d->target, &reason)) return r.fail(Reader::lineOf(*what), reason);
    const toml::node* normal = t.get("normal");
    const toml::node* uniform = t.get("uniform");
    const toml::node* cut = t.get("cut");
    // Unknown keys are refused so that a misspelt cut doesn't silently leave the normal unlimited.
    for (const auto& [key, value] : t)
        if (key != "what" && key != "normal" && key != "uniform" && key != "cut")
            return r.fail(Reader::lineOf(value),
                          "unknown key " + std::string(key.str()) + " in [[disperse]]");
    // The two tests are equal when both keys are present or both are missing, so this one
    // comparison refuses either case.
    if ((normal != nullptr) == (uniform != nullptr))
        return r.fail(line, d->what + ": give one of normal = [mean, deviation] or "
                                      "uniform = [low, high]");
    double v[2];
    if (normal) {
        if (!r.numbers(*normal, "normal", 2, v)) return false;
        // A deviation of 0 is allowed and gives a fixed value; so does a uniform whose low equals
        // its high.
        if (v[1] < 0.0)
            return r.fail(Reader::lineOf(*normal), d->what + ": negative standard deviation");
        d->distribution = Distribution::Normal;
    } else {
        if (!r.numbers(*uniform, "uniform", 2, v)) return false;
        if (v[1] < v[0])
            return r.fail(Reader::lineOf(*uniform), d->what + ": uniform low above high");
        d->distribution = Distribution::Uniform;
        if (cut) return r.fail(Reader::lineOf(*cut), "cut applies to a normal distribution only");
    }
    // The meaning of the pair depends on the distribution: mean and deviation for a normal, low
    // and high for a uniform.
    d->a = v[0];
    d->b = v[1];
    if (cut) {
        // For normal = [10, 1] the limits must reach into 6 to 14: a cut of [13, 20] passes, while
        // [15, 20] is refused because 15 is above 14. With a deviation of 0 the mean itself must
        // lie within the limits, since no other value can be drawn.
        double lim[2];
        if (!r.numbers(*cut, "cut", 2, lim)) return false;
        // The limits must keep a fair share of the distribution, else drawing
        // inside them would take a great many tries.
        if (!(lim[0] < lim[1]) || lim[1] < d->a - 4 * d->b || lim[0] > d->a + 4 * d->b ||
            (d->b == 0.0 && (d->a < lim[0] || d->a > lim[1])))
            return r.fail(Reader::lineOf(*cut), d->what + ": cut [low, high] must hold part of "
                                                          "the normal within 4 deviations");
        d->cut = true;
        d->low = lim[0];
        d->high = lim[1];
    }
    if (d->target.isFactor()) {
        // An uncut normal has no lowest value, so six deviations below the mean stand in for it. A
        // normal of [1, 0.1] gives 0.4 and passes; [1, 0.2] gives -0.2 and is refused unless a cut
        // with a positive low limit is added.
        const double lowest = normal ? (d->cut ? d->low : d->a - 6 * d->b) : d->a;
        if (lowest <= 0.0)
            return r.fail(line, d->what + " is a factor: its values must stay above 0 "
                                          "(cut a normal at a positive low limit)");
    }
    return true;
}

bool readRequirement(Reader& r, const toml::table& t, Requirement* q) {
    const toml::node* what = t.get("what");
    if (!what) return r.fail(q->line, "a [[require]] needs what");
    if (!r.text(*what, "what", &q->what)) return false;
    if (!isMeasureName(q->what))
        return r.fail(Reader::lineOf(*what),
                      "unknown measure '" + q->what + "' (known: " + measureNames() + ")");
    for (const auto& [key, value] : t) {
        if (key == "what") continue;
        if (key != "min" && key != "max")
            return r.fail(Reader::lineOf(value),
                          "unknown key " + std::string(key.str()) + " in [[require]]");
        // Only min and max get this far, so a key that isn't min must be max.
        const bool isMin = key == "min";
        if (!r.number(value, std::string(key.str()), isMin ? &q->min : &q->max)) return false;
        (isMin ? q->hasMin : q->hasMax) = true;
    }
    // The flags tell a bound that was given from one left out, as 0 is itself a valid bound.
    if (!q->hasMin && !q->hasMax) return r.fail(q->line, q->what + ": give min, max or both");
    if (q->hasMin && q->hasMax && q->min > q->max)
        return r.fail(q->line, q->what + ": min above max");
    return true;
}

} // namespace

bool readCampaign(const std::string& path, const std::string& root, Campaign* c,
                  std::string* error) {
    Reader r(path);
    toml::table doc;
    try {
        // A syntax error returns before the caller's Campaign is touched; from the reset below
        // onwards its old contents are gone.
        doc = toml::parse_file(path);
    } catch (const toml::parse_error& e) {
        *error = path + ":" + std::to_string(e.source().begin.line) + ": " +
                 std::string(e.description());
        return false;
    }
    *c = Campaign{};
    c->path = path;
    // The name is the file name without its extension, so runs/dawn.toml becomes dawn.
    c->name = fs::path(path).stem().string();
    const fs::path dir = fs::path(path).parent_path();
    bool ok = true;
    std::set<std::string> required;
    const std::set<std::string> keys = {"scenario", "script",   "until",  "cases",
                                        "seed",     "dt",       "vessel", "timeout",
                                        "min_pass", "disperse", "require"};
    // toml++ keeps a table's keys sorted, so they arrive by name and not in file order. With
    // several mistakes in the file, the one reported need not be the topmost.
    for (const auto& [key, node] : doc) {
        const std::string k(key.str());
        const int line = Reader::lineOf(node);
        if (!keys.count(k)) {
            ok = r.fail(line, "unknown key " + k);
            break;
        }
        double x = 0.0;
        if (k == "scenario" || k == "script" || k == "vessel") {
            std::string s;
            ok = r.text(node, k, &s);
            if (k == "scenario") c->scenario = locate(s, dir, root), c->scenarioLine = line;
            if (k == "script") c->script = locate(s, dir, root), c->scriptLine = line;
            if (k == "vessel") c->vessel = s, c->vesselLine = line;
        } else if (k == "cases" || k == "seed") {
            const auto v = node.value<int64_t>();
            // The is_integer test is needed because value also converts a float that holds a whole
            // number: cases = 100.0 is refused, cases = 100 is accepted.
            if (!v || !node.is_integer() || *v < (k == "cases" ? 1 : 0) ||
                (k == "cases" && *v > 1000000))
                ok = r.fail(line, k == "cases" ? "cases must be a whole number from 1 to 1000000"
                                               : "seed must be a whole number, 0 or more");
            else if (k == "cases")
                c->cases = static_cast<long>(*v);
            else
                c->seed = static_cast<uint64_t>(*v);
        } else if (k == "until" || k == "dt" || k == "timeout" || k == "min_pass") {
            ok = r.number(node, k, &x);
            if (ok && k == "until" && x <= 0.0) ok = r.fail(line, "until must be above 0");
            if (ok && k == "dt" && (x < 1e-4 || x > 1.0))
                ok = r.fail(line, "dt lies in [0.0001, 1]");
            if (ok && k == "timeout" && x <= 0.0) ok = r.fail(line, "timeout must be above 0");
            if (ok && k == "min_pass" && (x < 0.0 || x > 1.0))
                ok = r.fail(line, "min_pass is a fraction from 0 to 1");
            if (k == "until") c->until = x;
            if (k == "dt") c->dt = x;
            if (k == "timeout") c->timeout = x;
            // The flag is kept apart from the value because a min_pass of 0 is valid and differs
            // from giving none.
            if (k == "min_pass") c->minPass = x, c->hasMinPass = true;
        } else {
            const toml::array* list = node.as_array();
            if (!list || !list->is_array_of_tables()) {
                ok = r.fail(line, k + " must be written [[" + k + "]]");
                break;
            }
            for (const toml::node& entry : *list) {
                const toml::table& t = *entry.as_table();
                if (k == "disperse") {
                    DispersionSpec d;
                    d.line = Reader::lineOf(t);
                    // Once ok is false the remaining entries are no longer read or checked; the
                    // loop merely runs out, and the test after it ends the pass.
                    ok = ok && readDispersion(r, t, &d);
                    for (const DispersionSpec& e : c->dispersions)
                        if (ok && e.what == d.what)
                            ok = r.fail(d.line, d.what + " dispersed twice (first on line " +
                                                    std::to_string(e.line) + ")");
                    c->dispersions.push_back(d);
                } else {
                    Requirement q;
                    q.line = Reader::lineOf(t);
                    ok = ok && readRequirement(r, t, &q);
                    // insert reports false when the measure is already in the set, which catches a
                    // second table for it even if one gives min and the other max.
                    if (ok && !required.insert(q.what).second)
                        ok = r.fail(q.line, q.what + " required twice: give min and max in one");
                    c->requirements.push_back(q);
                }
            }
        }
        if (!ok) break;
    }
    if (ok && c->scenario.empty()) ok = r.fail(1, "no scenario given");
    // An explicit 0 was refused during the pass, so a 0 here means that the key was absent.
    if (ok && c->cases == 0) ok = r.fail(1, "cases must be a whole number from 1 to 1000000");
    if (ok && c->until <= 0.0) ok = r.fail(1, "no end time given (until = SECONDS)");
    if (!ok) *error = r.error();
    return ok;
}

} // namespace campaign
