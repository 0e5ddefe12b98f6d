#include "campaign/case_result.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

namespace campaign {

using Json = nlohmann::ordered_json;

void judge(const Campaign& c, CaseResult& r) {
    r.met.clear();
    r.pass = r.outcome == "landed" || r.outcome == "airborne";
    for (const Requirement& q : c.requirements) {
        const Measure* m = findMeasure(r, q.what);
        const bool met =
            m && m->value && (!q.hasMin || *m->value >= q.min) && (!q.hasMax || *m->value <= q.max);
        r.met.push_back(met);
        r.pass = r.pass && met;
    }
}

const Measure* findMeasure(const CaseResult& r, const std::string& name) {
    for (const Measure& m : r.measures)
        if (m.name == name) return &m;
    return nullptr;
}

std::string numberText(double x) {
    return Json(x).dump();
}

std::string toJsonLine(const Campaign& c, const CaseResult& r) {
    Json j;
    j["case"] = r.number;
    Json in = Json::object();
    for (size_t i = 0; i < c.dispersions.size() && i < r.inputs.size(); ++i)
        in[c.dispersions[i].what] = r.inputs[i];
    j["inputs"] = in;
    j["outcome"] = r.outcome;
    if (!r.status.empty()) j["status"] = r.status;
    Json m = Json::object();
    for (const Measure& x : r.measures)
        m[x.name] = x.value ? Json(*x.value) : Json(nullptr);
    j["measures"] = m;
    Json req = Json::object();
    for (size_t i = 0; i < c.requirements.size() && i < r.met.size(); ++i)
        req[c.requirements[i].what] = (bool)r.met[i];
    j["requirements"] = req;
    j["pass"] = r.pass;
    return j.dump();
}

bool fromJsonLine(const Campaign& c, const std::string& line, CaseResult* r) {
    const Json j = Json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("case") || !j["case"].is_number_integer())
        return false;
    *r = CaseResult{};
    r->number = j["case"].get<long>();
    if (!j.contains("inputs") || !j["inputs"].is_object()) return false;
    const Json& in = j["inputs"];
    for (const DispersionSpec& d : c.dispersions) {
        if (!in.contains(d.what) || !in[d.what].is_number()) return false;
        r->inputs.push_back(in[d.what].get<double>());
    }
    r->outcome = j.value("outcome", std::string());
    r->status = j.value("status", std::string());
    if (j.contains("measures") && j["measures"].is_object())
        for (auto it = j["measures"].begin(); it != j["measures"].end(); ++it)
            r->measures.push_back({it.key(), it->is_number()
                                                 ? std::optional<double>(it->get<double>())
                                                 : std::nullopt});
    judge(c, *r);
    return true;
}

std::vector<std::string> measureColumns(const std::vector<CaseResult>& results) {
    std::set<std::string> names;
    for (const CaseResult& r : results)
        for (const Measure& m : r.measures)
            if (measureRank(m.name) >= 0) names.insert(m.name);
    std::vector<std::string> out(names.begin(), names.end());
    std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
        return measureRank(a) < measureRank(b);
    });
    return out;
}

namespace {

std::string csvField(const std::string& s) {
    if (s.find_first_of(",\"\n\r") == std::string::npos) return s;
    std::string q = "\"";
    for (char ch : s)
        q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return q + "\"";
}

} // namespace

std::string csvHeader(const Campaign& c, const std::vector<std::string>& measures) {
    std::string h = "case";
    for (const DispersionSpec& d : c.dispersions)
        h += "," + csvField(d.what);
    h += ",outcome,status";
    for (const std::string& m : measures)
        h += "," + m;
    h += ",pass";
    for (const Requirement& q : c.requirements)
        h += "," + csvField("req:" + q.what);
    return h + "\n";
}

std::string csvRow(const Campaign& c, const CaseResult& r,
                   const std::vector<std::string>& measures) {
    std::string row = std::to_string(r.number);
    for (double x : r.inputs)
        row += "," + numberText(x);
    row += "," + r.outcome + "," + csvField(r.status);
    for (const std::string& name : measures) {
        const Measure* m = findMeasure(r, name);
        row += "," + (m && m->value ? numberText(*m->value) : std::string());
    }
    row += r.pass ? ",pass" : ",fail";
    for (bool met : r.met)
        row += met ? ",pass" : ",fail";
    (void)c;
    return row + "\n";
}

} // namespace campaign
