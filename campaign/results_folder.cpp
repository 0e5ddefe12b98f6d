/*
 * Maps case numbers to files in the output folder, reads results back from them and assembles the
 * two tables. A case counts as done when its file parses and carries its own number, so the files
 * themselves are the record of progress. Cases that gave no result get one built here, which the
 * caller has to write out.
 */
#include "campaign/results_folder.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "campaign/dispersion.h"
#include "host/report/output_file.h"

namespace fs = std::filesystem;

namespace campaign {

// Padded to 7 digits so names list in case order: case 42 is cases/0000042.json.
std::string caseFile(const std::string& out, long number) {
    char name[32];
    std::snprintf(name, sizeof name, "%07ld.json", number);
    return (fs::path(out) / "cases" / name).string();
}

std::string caseLog(const std::string& out, long number) {
    std::string p = caseFile(out, number);
    // Drops the 5 characters of ".json", so the log sits beside the result.
    return p.substr(0, p.size() - 5) + ".log";
}

bool readResult(const Campaign& c, const std::string& out, long number, CaseResult* r) {
    std::ifstream in(caseFile(out, number));
    std::string line;
    // The number is compared too, so a result under another case's file name is refused.
    return in && std::getline(in, line) && fromJsonLine(c, line, r) && r->number == number;
}

std::vector<CaseResult> readResults(const Campaign& c, const std::string& out) {
    std::vector<CaseResult> results;
    for (long n = 1; n <= c.cases; ++n)
        if (CaseResult r; readResult(c, out, n, &r)) results.push_back(std::move(r));
    return results;
}

bool writeTables(const Campaign& c, const std::string& out, std::vector<CaseResult> results,
                 std::string* error) {
    std::sort(results.begin(), results.end(),
              [](const CaseResult& a, const CaseResult& b) { return a.number < b.number; });
    // The columns come from the whole set of results, so they must be known before the header and
    // rows are written.
    const std::vector<std::string> columns = measureColumns(results);
    std::string csv = csvHeader(c, columns), jsonl;
    for (const CaseResult& r : results) {
        csv += csvRow(c, r, columns);
        jsonl += toJsonLine(c, r) + "\n";
    }
    return host::writeWholeFile((fs::path(out) / "cases.csv").string(), csv, error) &&
           host::writeWholeFile((fs::path(out) / "cases.jsonl").string(), jsonl, error);
}

CaseResult failedCase(const Campaign& c, long number, const std::string& outcome,
                      const std::string& status) {
    CaseResult r;
    r.number = number;
    // The draw depends on the campaign and case number alone, so these are the values the case was
    // given even though its process left none.
    r.inputs = drawCase(c, number);
    r.outcome = outcome;
    r.status = status;
    judge(c, r);
    return r;
}

bool prepareFolder(const std::string& out, std::string* error) {
    std::error_code ec;
    fs::create_directories(fs::path(out) / "cases", ec);
    if (ec) {
        *error = "cannot make the output folder " + out + ": " + ec.message();
        return false;
    }
    // Writable for real (permissions alone do not tell for root).
    const std::string probe = (fs::path(out) / "cases" / ".probe").string();
    // An empty file is written and removed again; its name cannot clash with a case's file.
    if (!host::writeWholeFile(probe, "", error)) {
        *error = "cannot write into the output folder " + out;
        return false;
    }
    fs::remove(probe, ec);
    return true;
}

} // namespace campaign
