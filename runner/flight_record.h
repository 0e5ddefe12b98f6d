// The flight record: every vessel's flight data at a fixed interval of
// simulation time, written as CSV, and the focus vessel's series for the plot.
#pragma once

#include <string>
#include <vector>

#include "host/report/flight_data.h"

namespace host {
class World;
}

namespace runner {

struct FlightSample {
    double t = 0.0;
    std::string vessel;
    host::FlightData data;
};

class FlightRecord {
  public:
    explicit FlightRecord(double every) : every_(every) {}

    // Takes a sample of every vessel when one is due (the first call always is).
    void sample(host::World& world);
    const std::vector<FlightSample>& rows() const { return rows_; }
    // The samples of whichever vessel had the focus at each sample time.
    const std::vector<FlightSample>& focusSeries() const { return focus_; }

    std::string csv() const;
    // Written whole; false with *error on failure.
    bool writeCsv(const std::string& path, std::string* error = nullptr) const;

  private:
    double every_;
    double next_ = 0.0;
    bool started_ = false;
    std::vector<FlightSample> rows_, focus_;
};

} // namespace runner
