/*
 * Writes the world as scenario text in the sections the reader knows: environment, focus, ships.
 * scenarioText builds it all in memory, with each vessel's interface adding its own lines between
 * header and END, and saveScenario passes the finished text to writeWholeFile.
 */
#include "host/report/event_log.h"
#include "host/report/output_file.h"
#include "host/scenario/scenario_file.h"
#include "host/scenario/scenario_io.h"
#include "host/world/world.h"

namespace host {

std::string scenarioText(World& world) {
    std::string out;
    out += "BEGIN_ENVIRONMENT\n  Date MJD " + jsonNumber(world.mjd()) + "\n";
    const Planet& planet = world.planet();
    // Calm air gets no Wind line; on reading, a missing line leaves the planet's wind as it is.
    if (planet.windSpeed != 0.0)
        out += "  Wind " + jsonNumber(planet.windSpeed) + " " + jsonNumber(planet.windFrom) + "\n";
    out += "END_ENVIRONMENT\n";
    if (Vessel* f = world.focus()) out += "BEGIN_FOCUS\n  Ship " + f->name + "\nEND_FOCUS\n";
    out += "BEGIN_SHIPS\n";
    for (auto& v : world.vessels()) {
        ScenarioFile file;
        file.writeLine(v->name + ":" + v->className);
        if (auto* v2 = v->iface2())
            v2->clbkSaveState(toHandle(&file));
        else if (v->iface)
            v->iface->SaveDefaultState(toHandle(&file));
        file.writeLine("END");
        out += file.text;
    }
    out += "END_SHIPS\n";
    return out;
}

bool saveScenario(World& world, const std::string& path, std::string* error) {
    return writeWholeFile(path, scenarioText(world), error);
}

} // namespace host
