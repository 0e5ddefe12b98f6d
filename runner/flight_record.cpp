#include "runner/flight_record.h"

#include <cmath>
#include <cstdio>

#include "host/report/output_file.h"
#include "host/world/world.h"
#include "runner/quantities.h"

namespace runner {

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
            // Rounding residue such as 1e-31 is written as the 0 it stands for.
            const double v = q[i].value(s.data);
            std::snprintf(buf, sizeof buf, ",%.6g", std::fabs(v) < 1e-9 ? 0.0 : v);
            out += buf;
        }
        out += "\n";
    }
    return out;
}

bool FlightRecord::writeCsv(const std::string& path, std::string* error) const {
    return host::writeWholeFile(path, csv(), error);
}

} // namespace runner
