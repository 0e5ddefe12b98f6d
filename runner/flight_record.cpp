#include "runner/flight_record.h"

#include <cmath>
#include <cstdio>

#include "host/report/output_file.h"
#include "host/world/world.h"
#include "runner/quantities.h"

namespace runner {

namespace {

// One cell: fixed decimals where the quantity asks for them, so that an
// altitude keeps its centimetres at any height, else six significant digits.
void appendValue(double v, int decimals, std::string* out) {
    char buf[64];
    if (decimals >= 0 && std::isfinite(v) && std::fabs(v) < 1e15) {
        // A value that rounds to zero is written as 0, never as -0.00.
        if (std::fabs(v) < 0.5 * std::pow(10.0, -decimals)) v = 0.0;
        std::snprintf(buf, sizeof buf, ",%.*f", decimals, v);
    } else if (decimals >= 0) {
        // Beyond 1e15 (an escape's apoapsis and the like) all a double holds.
        std::snprintf(buf, sizeof buf, ",%.17g", v);
    } else {
        // Rounding residue such as 1e-31 is written as the 0 it stands for.
        std::snprintf(buf, sizeof buf, ",%.6g", std::fabs(v) < 1e-9 ? 0.0 : v);
    }
    *out += buf;
}

} // namespace

void FlightRecord::sample(host::World& world) {
    const double t = world.simTime();
    if (started_ && t < next_ - 1e-6) return;
    started_ = true;
    // The next sample on the grid of the interval, even after a long frame.
    next_ = (std::floor(t / every_ + 1e-6) + 1.0) * every_;
    for (const auto& v : world.vessels()) {
        FlightSample s{t, v->name, host::flightData(*v)};
        if (v.get() == world.focus()) focus_.push_back(s);
        rows_.push_back(std::move(s));
    }
}

std::string FlightRecord::csv() const {
    int n = 0;
    const Quantity* q = quantities(&n);
    std::string out = "t,vessel,status";
    for (int i = 0; i < n; ++i)
        if (q[i].column) out += std::string(",") + q[i].name;
    out += "\n";
    char buf[64];
    for (const FlightSample& s : rows_) {
        std::snprintf(buf, sizeof buf, "%.3f,", s.t);
        out += buf;
        // Names are written as they are unless they would break the row: a
        // comma, a quote or a line end (\n, or \r, which CSV readers also end
        // rows at) puts the name in quotes.
        const bool quote = s.vessel.find_first_of(",\"\n\r") != std::string::npos;
        if (quote) {
            out += '"';
            for (char c : s.vessel)
                out += c == '"' ? std::string("\"\"") : std::string(1, c);
            out += '"';
        } else {
            out += s.vessel;
        }
        out += s.data.landed ? ",1" : ",0";
        for (int i = 0; i < n; ++i) {
            if (!q[i].column) continue;
            appendValue(q[i].value(s.data), q[i].decimals, &out);
        }
        out += "\n";
    }
    return out;
}

bool FlightRecord::writeCsv(const std::string& path, std::string* error) const {
    return host::writeWholeFile(path, csv(), error);
}

} // namespace runner
