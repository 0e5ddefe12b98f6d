#include "host/scenario/class_file.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "host/world/vessel.h"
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

bool readClassFile(const std::string& root, const std::string& className, ScenarioFile* file) {
    std::string rel = className;
    std::replace(rel.begin(), rel.end(), '\\', '/');
    const std::string path = root + "/Config/Vessels/" + rel + ".cfg";
    std::ifstream in(path);
    if (className.empty() || !in) return false;
    file->path = path;
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        std::string t = trim(line);
        if (t.empty()) continue;
        file->lines.push_back(t);
        file->lineNumbers.push_back(n);
    }
    return true;
}

bool classValue(const ScenarioFile& file, const std::string& key, std::string* value) {
    const std::string k = lower(key);
    bool found = false;
    for (const auto& raw : file.lines) {
        const std::string line = stripComment(raw);
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        if (lower(trim(line.substr(0, eq))) != k) continue;
        *value = trim(line.substr(eq + 1));
        found = true; // the last occurrence wins
    }
    return found;
}

static bool numberOf(const ScenarioFile& f, const char* key, double* out) {
    std::string v;
    return classValue(f, key, &v) && std::sscanf(v.c_str(), "%lf", out) == 1;
}

static bool vectorOf(const ScenarioFile& f, const char* key, VECTOR3* out) {
    std::string v;
    VECTOR3 r;
    if (!classValue(f, key, &v) || std::sscanf(v.c_str(), "%lf%lf%lf", &r.x, &r.y, &r.z) != 3)
        return false;
    *out = r;
    return true;
}

// Lines between BEGIN_<name> and END_<name>, comments removed.
static std::vector<std::string> listOf(const ScenarioFile& f, const std::string& name) {
    std::vector<std::string> out;
    bool inside = false;
    for (const auto& raw : f.lines) {
        const std::string line = stripComment(raw);
        const std::string l = lower(line);
        if (l == "begin_" + name) {
            inside = true;
        } else if (l == "end_" + name) {
            inside = false;
        } else if (inside && !line.empty()) {
            out.push_back(line);
        }
    }
    return out;
}

static void readAttachments(Vessel& v, const ScenarioFile& f) {
    for (const auto& line : listOf(f, "attachment")) {
        std::istringstream in(line);
        std::string kind, id;
        VECTOR3 p, d, r;
        if (!(in >> kind >> p.x >> p.y >> p.z >> d.x >> d.y >> d.z >> r.x >> r.y >> r.z)) continue;
        in >> id;
        const char k = (char)std::toupper((unsigned char)kind[0]);
        if (k != 'P' && k != 'C') continue;
        addAttachment(v, k == 'P', p, d, r, id, false);
    }
}

static void readDocks(Vessel& v, const ScenarioFile& f) {
    for (const auto& line : listOf(f, "docklist")) {
        VECTOR3 p, d, r;
        if (std::sscanf(line.c_str(), "%lf%lf%lf%lf%lf%lf%lf%lf%lf", &p.x, &p.y, &p.z, &d.x, &d.y,
                        &d.z, &r.x, &r.y, &r.z) == 9)
            addDock(v, p, d, r);
    }
}

GenericPropulsion applyGenericKeys(Vessel& v, const ScenarioFile& f) {
    GenericPropulsion gp;
    double x;
    VECTOR3 vec;
    std::string s;
    if (numberOf(f, "Size", &x)) v.size = x;
    if (numberOf(f, "Mass", &x)) v.emptyMass = x;
    if (vectorOf(f, "PMI", &vec)) v.pmi = vec;
    if (vectorOf(f, "CrossSections", &vec)) v.crossSections = vec;
    if (classValue(f, "EnableFocus", &s)) {
        const std::string l = lower(s);
        v.enableFocus = !(l == "false" || l == "0");
    }
    double maxFuel = 0, isp = 0, mainTh = 0, hoverTh = 0;
    numberOf(f, "MaxFuel", &maxFuel);
    numberOf(f, "Isp", &isp);
    numberOf(f, "MaxMainThrust", &mainTh);
    numberOf(f, "MaxHoverThrust", &hoverTh);
    if (maxFuel > 0) gp.tank = addTank(v, maxFuel, -1.0, 1.0);
    auto engine = [&](double thrust, VECTOR3 dir, THGROUP_TYPE type) {
        if (thrust <= 0) return;
        Thruster* t = addThruster(v, _V(0, 0, 0), dir, thrust, gp.tank, isp, 0.0, 101400.0);
        gp.thrusters.push_back(t);
        addGroup(v, &t, 1, type);
    };
    engine(mainTh, _V(0, 0, 1), THGROUP_MAIN);
    engine(hoverTh, _V(0, 1, 0), THGROUP_HOVER);
    readAttachments(v, f);
    readDocks(v, f);
    return gp;
}

} // namespace host
