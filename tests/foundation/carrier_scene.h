// One test carrier loaded from scenario lines, in a world of its own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "carrier_module.h"
#include "foundation_support.h"

namespace ftest {

struct CarrierScene {
    std::unique_ptr<host::World> world;
    host::Vessel* record = nullptr;
    TestCarrier* carrier = nullptr;
};

// Vessel "C1" of class TestCarrier with `lines` after its default state lines.
inline CarrierScene loadCarrier(const std::vector<std::string>& lines,
                                const std::string& arot = "0.000 0.000 0.000") {
    CarrierScene s;
    s.world = makeWorld();
    std::string block;
    for (const auto& l : lines)
        block += "  " + l + "\n";
    host::loadScenarioText(*s.world, vesselScenario("C1", "TestCarrier", block, arot),
                           "carrier.scn");
    s.record = s.world->findVessel("C1");
    if (s.record) s.carrier = static_cast<TestCarrier*>(s.record->iface);
    return s;
}

} // namespace ftest
