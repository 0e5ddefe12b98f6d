// Scenario files: reading into a world and writing the world out.
#pragma once

#include <string>

namespace host {

class World;

// Loads a scenario file: date, vessels in file order, attachments, docks,
// focus. Unreadable lines are warnings; vessels that cannot be created are
// create_failed events. False with *error ("file: reason") when the file
// cannot be read at all.
bool loadScenario(World& world, const std::string& path, std::string* error);
// Same from text; name is used in warnings.
void loadScenarioText(World& world, const std::string& text, const std::string& name);

// The scenario as the world stands now.
std::string scenarioText(World& world);
// Writes the file whole (see writeWholeFile); false with *error on failure.
bool saveScenario(World& world, const std::string& path, std::string* error = nullptr);

} // namespace host
