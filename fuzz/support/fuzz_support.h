// Shared pieces of the fuzz targets: the input as text and lines, the two
// simulator roots, worlds set up for quick runs, and a scratch root for class
// files handed over per input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/world/world.h"

namespace fuzz {

std::string text(const uint8_t* data, size_t size);
// Lines without their '\n' (and a trailing '\r'); an empty input has none.
std::vector<std::string> lines(const std::string& text);

// The simulator root the build assembled: real class files and modules.
const std::string& simRoot();
// A root of module-less classes only: the shipped ones plus Plain (two docks,
// parent and child points), so scenario reading runs without any module.
const std::string& plainRoot();

// Options for a quick world: no sound service, messages only when asked; the
// class files of the built roots are read once per process.
host::WorldOptions quickWorld(const std::string& root, bool messages = false);

// A scenario with one vessel block holding the given lines. Lines that would
// end the block early ("END" in any case) are left out.
std::string vesselBlock(const std::string& name, const std::string& className,
                        const std::string& blockLines);
std::string scenarioOf(const std::string& blocks);

// Creates and deletes one vessel of each class in a world of that root, so
// the modules are loaded (and their coverage counters registered) before the
// first input runs.
void preloadClasses(const std::string& root, const std::vector<std::string>& classes,
                    bool messages = false);

// With FUZZ_ROUNDTRIP set in the environment: when the world loaded without a
// warning or a failed creation, its saved text must load into a fresh world of
// the same options and save to the same text; aborts otherwise.
void checkRoundTrip(host::World& loaded, const std::string& saved);

// A scratch root for this process: an empty folder with Modules/ linked to
// the simulator root's.
const std::string& scratchRoot();
// Options for a quick world on the scratch root whose class className is
// text, handed to the world in memory as if read from Config/Vessels/.
host::WorldOptions scratchWorld(const std::string& className, const std::string& text);

} // namespace fuzz
