/*
 * Loads vessel class files, keeps them parsed in a cache, and applies their generic keys to a
 * vessel. ClassFileCache checks the class name, turns it into a path, and looks among parsed
 * files, then aliases, then on disk. readClass collects the lines with their numbers, and
 * parseClassFile derives the key table and the two lists from them. applyGenericKeys works on that
 * parsed form through small number helpers, whose warnings name the class file and line.
 */
#include "host/scenario/class_file.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "host/scenario/input_file.h"
#include "host/scenario/number_text.h"
#include "host/world/vessel.h"
#include "host/world/world.h"
#include "host/world/vessel_records.h"

namespace host {

static std::string lower(std::string s) {
    for (auto& c : s)
        c = (char)std::tolower((unsigned char)c);
    return s;
}

static std::string stripComment(const std::string& s) {
    auto semi = s.find(';');
    return trim(semi == std::string::npos ? s : s.substr(0, semi));
}

// Lines between BEGIN_<name> and END_<name>, comments removed.
static std::vector<ClassLine> listOf(const ScenarioFile& f, const std::vector<std::string>& bare,
                                     const std::string& name) {
    // bare runs parallel to f.lines, so index i also finds the line number. Several blocks of the
    // same name are joined, and a block without its end line runs to the end of the file. name
    // must be lower case, as it is compared with lowered text.
    std::vector<ClassLine> out;
    const std::string begin = "begin_" + name, end = "end_" + name;
    bool inside = false;
    for (size_t i = 0; i < bare.size(); ++i) {
        const std::string l = lower(bare[i]);
        if (l == begin) {
            inside = true;
        } else if (l == end) {
            inside = false;
        } else if (inside && !bare[i].empty()) {
            out.push_back({bare[i], f.lineNumbers[i]});
        }
    }
    return out;
}

static void parseClassFile(ClassFile* c) {
    const ScenarioFile& f = c->file;
    std::vector<std::string> bare;
    bare.reserve(f.lines.size());
    for (size_t i = 0; i < f.lines.size(); ++i) {
        // Each line gets its entry in bare before any skip, since listOf depends on equal indices.
        // Lines inside the lists are searched for keys as well.
        bare.push_back(stripComment(f.lines[i]));
        const std::string& line = bare.back();
        // The split is at the first '=': "A = b=c" gives key "a" with value "b=c".
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        // The last occurrence wins.
        c->keys[lower(trim(line.substr(0, eq)))] = {trim(line.substr(eq + 1)), f.lineNumbers[i]};
    }
    c->attachments = listOf(f, bare, "attachment");
    c->docks = listOf(f, bare, "docklist");
}

// Both separators give the same path, so "Sub\Ship" and "Sub/Ship" under root "sim" share the
// cache entry "sim/Config/Vessels/Sub/Ship.cfg".
static std::string classPath(const std::string& root, const std::string& className) {
    std::string rel = className;
    std::replace(rel.begin(), rel.end(), '\\', '/');
    return root + "/Config/Vessels/" + rel + ".cfg";
}

static void readClass(std::istream& in, const std::string& path, ClassFile* out) {
    ScenarioFile& file = out->file;
    file.path = path;
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        std::string t = trim(line);
        if (t.empty()) continue;
        file.lines.push_back(std::move(t));
        file.lineNumbers.push_back(n);
    }
    parseClassFile(out);
}

const ClassFile* ClassFileCache::find(const std::string& root, const std::string& className,
                                      std::string* error) {
    if (!insideRoot(className)) return nullptr;
    const std::string path = classPath(root, className);
    // Text taken by add lies under the exact spelling, so files_ is asked before aliases_;
    // otherwise an older alias would hide it.
    auto it = files_.find(path);
    if (it != files_.end()) return it->second.get();
    if (auto alias = aliases_.find(path); alias != aliases_.end())
        return files_.at(alias->second).get();
    // The class name as written, else matched without regard to case as the
    // simulator's file system does.
    std::string rel = className;
    std::replace(rel.begin(), rel.end(), '\\', '/');
    const std::string found = findInRoot(root, "Config/Vessels/" + rel + ".cfg");
    if (found.empty()) return nullptr;
    if (found != path) {
        // Asking for "ship" after "Ship" was loaded can end here: the alias spares the next search
        // on disk, and both names share one ClassFile.
        if (auto same = files_.find(found); same != files_.end()) {
            aliases_.emplace(path, found);
            return same->second.get();
        }
    }
    // A folder that happens to carry a class file's name is no class file.
    std::error_code ec;
    if (std::filesystem::is_directory(found, ec)) return nullptr;
    std::string text, reason;
    const InputRead got = readInputFile(found, &text, &reason);
    if (got == InputRead::Missing) return nullptr;
    // A refused file is reported through error, unlike a bad name or a missing file, which give
    // null with *error untouched.
    if (got == InputRead::Refused) {
        if (error) *error = "cannot read class file " + found + ": " + reason;
        return nullptr;
    }
    std::istringstream in(text);
    auto c = std::make_unique<ClassFile>();
    readClass(in, found, c.get());
    if (found != path) aliases_.emplace(path, found);
    // The map owns the ClassFile through a unique_ptr, so the returned pointer survives later
    // insertions. A call of add for the same path replaces the object and ends the life of
    // pointers handed out before.
    return files_.emplace(found, std::move(c)).first->second.get();
}

bool ClassFileCache::add(const std::string& root, const std::string& className,
                         const std::string& text) {
    if (!insideRoot(className)) return false;
    const std::string path = classPath(root, className);
    std::istringstream in(text);
    auto c = std::make_unique<ClassFile>();
    readClass(in, path, c.get());
    files_[path] = std::move(c);
    return true;
}

bool insideRoot(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    if (name.size() > 1 && name[1] == ':') return false; // C:...
    size_t start = 0;
    for (;;) {
        const size_t sep = name.find_first_of("/\\", start);
        // Whole parts are compared, so "a/../b" fails on its second part while "a..b" passes.
        // Without a further separator sep is npos, which as a length takes the rest of the name.
        const std::string part = name.substr(start, sep == std::string::npos ? sep : sep - start);
        if (part == "..") return false;
        if (sep == std::string::npos) return true;
        start = sep + 1;
    }
}

bool ClassFile::value(const std::string& key, std::string* out, int* line) const {
    const auto it = keys.find(lower(key));
    if (it == keys.end()) return false;
    *out = it->second.text;
    if (line) *line = it->second.line;
    return true;
}

static void warnAt(const Vessel& v, const ClassFile& f, int line, const std::string& what) {
    const std::string where = f.file.path + ":" + std::to_string(line);
    if (v.world)
        v.world->warn(where, what);
    else
        std::fprintf(stderr, "%s: warning: %s\n", where.c_str(), what.c_str());
}

// count numbers of a key; a value out of range is ignored with a warning.
static bool numbersOf(const Vessel& v, const ClassFile& f, const char* key, double* out,
                      int count) {
    // An absent key and text that does not parse give false without a warning; a value out of
    // range gives false with one.
    std::string text;
    int line = 0;
    if (!f.value(key, &text, &line)) return false;
    const NumberRead got = readNumbers(text.c_str(), out, count);
    if (got == NumberRead::OutOfRange)
        warnAt(v, f, line, std::string("number not finite or beyond 1e12 in ") + key + ", ignored");
    return got == NumberRead::Ok;
}

static bool vectorOf(const Vessel& v, const ClassFile& f, const char* key, VECTOR3* out) {
    double r[3];
    if (!numbersOf(v, f, key, r, 3)) return false;
    *out = _V(r[0], r[1], r[2]);
    return true;
}

// Position, direction and rotation: nine numbers at text; false (with a
// warning when they are out of range) otherwise.
static bool pointOf(const Vessel& v, const ClassFile& f, const ClassLine& l, const char* text,
                    VECTOR3* p, VECTOR3* d, VECTOR3* r) {
    double n[9];
    const NumberRead got = readNumbers(text, n, 9);
    if (got == NumberRead::OutOfRange)
        warnAt(v, f, l.line, "number not finite or beyond 1e12 in '" + l.text + "', ignored");
    if (got != NumberRead::Ok) return false;
    *p = _V(n[0], n[1], n[2]);
    *d = _V(n[3], n[4], n[5]);
    *r = _V(n[6], n[7], n[8]);
    return true;
}

static void readAttachments(Vessel& v, const ClassFile& f) {
    for (const ClassLine& l : f.attachments) {
        // KIND p p p d d d r r r [ID]
        const char* text = l.text.c_str();
        while (*text && std::isspace((unsigned char)*text))
            ++text;
        // The first letter alone decides, so a longer word starting with P or C will do. "P 0 0 0
        // 0 0 1 0 1 0 GRIP" gives position (0, 0, 0), direction (0, 0, 1), rotation (0, 1, 0) and
        // id GRIP.
        const char k = (char)std::toupper((unsigned char)*text);
        while (*text && !std::isspace((unsigned char)*text))
            ++text;
        VECTOR3 p, d, r;
        if ((k != 'P' && k != 'C') || !pointOf(v, f, l, text, &p, &d, &r)) continue;
        // The id is the word after the nine numbers.
        std::istringstream in(text);
        // With no tenth word, id stays empty.
        std::string skip, id;
        for (int i = 0; i < 9; ++i)
            in >> skip;
        in >> id;
        addAttachment(v, k == 'P', p, d, r, id, false);
    }
}

static void readDocks(Vessel& v, const ClassFile& f) {
    for (const ClassLine& l : f.docks) {
        VECTOR3 p, d, r;
        if (pointOf(v, f, l, l.text.c_str(), &p, &d, &r)) addDock(v, p, d, r);
    }
}

// A key that is absent or fails to parse leaves the vessel's own field as it was.
GenericPropulsion applyGenericKeys(Vessel& v, const ClassFile& f) {
    GenericPropulsion gp;
    double x;
    VECTOR3 vec;
    std::string s;
    if (numbersOf(v, f, "Size", &x, 1)) v.size = x;
    if (numbersOf(v, f, "Mass", &x, 1)) v.emptyMass = x;
    if (vectorOf(v, f, "PMI", &vec)) v.pmi = vec;
    if (vectorOf(v, f, "CrossSections", &vec)) v.crossSections = vec;
    // Any value other than "false" or "0" turns focus on, so "no" does too.
    if (f.value("EnableFocus", &s)) {
        const std::string l = lower(s);
        v.enableFocus = !(l == "false" || l == "0");
    }
    double maxFuel = 0, isp = 0, mainTh = 0, hoverTh = 0;
    numbersOf(v, f, "MaxFuel", &maxFuel, 1);
    numbersOf(v, f, "Isp", &isp, 1);
    numbersOf(v, f, "MaxMainThrust", &mainTh, 1);
    numbersOf(v, f, "MaxHoverThrust", &hoverTh, 1);
    // The tank has to exist before the engines, which read gp.tank when called. Without fuel it
    // stays null and engines are still added. With MaxFuel 1000, MaxMainThrust 50000 and no hover
    // thrust, the result is one tank and one thruster in THGROUP_MAIN.
    if (maxFuel > 0) gp.tank = addTank(v, maxFuel, -1.0, 1.0);
    auto engine = [&](double thrust, VECTOR3 dir, THGROUP_TYPE type) {
        if (thrust <= 0) return;
        Thruster* t = addThruster(v, _V(0, 0, 0), dir, thrust, gp.tank, isp, 0.0, 101400.0);
        gp.thrusters.push_back(t);
        addGroup(v, &t, 1, type);
    };
    engine(mainTh, _V(0, 0, 1), THGROUP_MAIN);
    engine(hoverTh, _V(0, 1, 0), THGROUP_HOVER);
    // Attachments and docks go straight to the vessel and are not part of the returned propulsion.
    readAttachments(v, f);
    readDocks(v, f);
    return gp;
}

} // namespace host
