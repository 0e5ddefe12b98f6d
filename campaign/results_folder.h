// The output folder of a campaign: one file per finished case under cases/
// (its JSON line, written whole when the case ends, so that any engine and
// any interruption leaves only whole results), and cases.csv and
// cases.jsonl assembled from them in case order.
#pragma once

#include <string>
#include <vector>

#include "campaign/case_result.h"

namespace campaign {

std::string caseFile(const std::string& out, long number);
std::string caseLog(const std::string& out, long number); // the case's standard error

// The result of one case; false when its file is not a whole result of it.
bool readResult(const Campaign& c, const std::string& out, long number, CaseResult* r);

// The results of the cases done, by case number. A file that is not a whole
// result of this campaign is skipped (that case counts as not done).
std::vector<CaseResult> readResults(const Campaign& c, const std::string& out);

// Writes cases.csv and cases.jsonl from the results (sorted by case number).
bool writeTables(const Campaign& c, const std::string& out, std::vector<CaseResult> results,
                 std::string* error);

// The result of a case that did not end by itself: an error with the exit
// status or signal, or a timeout; its dispersed values drawn again.
CaseResult failedCase(const Campaign& c, long number, const std::string& outcome,
                      const std::string& status);

// Makes out/ and out/cases/; false with *error when it cannot be written.
bool prepareFolder(const std::string& out, std::string* error);

} // namespace campaign
