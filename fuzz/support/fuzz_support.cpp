/*
 * Turns raw fuzz input into scenario text and sets up the worlds that read it. A target can wrap
 * its input with vesselBlock and scenarioOf, load it into a world made from quickWorld or
 * scratchWorld options, and pass the saved text to checkRoundTrip. The root paths and the class
 * cache of the built roots are function-local statics shared by the whole process, while
 * scratchWorld makes a new cache at each call. A failed scratch setup or a differing round trip
 * aborts, which the fuzzer sees as a crash.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "host/scenario/scenario_io.h"

namespace fs = std::filesystem;

namespace fuzz {

// The size is passed along, so zero bytes in the input stay in the string.
std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(std::move(line));
        // Stepping past the newline keeps empty lines in the middle but adds none at the end:
        // "a\n\nb\n" gives "a", "" and "b".
        start = end + 1;
    }
    return out;
}

const std::string& simRoot() {
    static const std::string root = FUZZ_SIM_ROOT;
    return root;
}

const std::string& plainRoot() {
    static const std::string root = FUZZ_PLAIN_ROOT;
    return root;
}

host::WorldOptions quickWorld(const std::string& root, bool messages) {
    host::WorldOptions o;
    o.root = root;
    o.sound = false;
    o.messages = messages;
    // Every input warns on many lines: the target reads them from warnings()
    // instead of paying a write to the closed stderr for each.
    o.echoWarnings = false;
    // The built roots never change while a target runs: their class files are
    // read once per process. The scratch root's are rewritten per input.
    static const auto fixedClasses = std::make_shared<host::ClassFileCache>();
    if (root == simRoot() || root == plainRoot()) o.classFiles = fixedClasses;
    return o;
}

// Blanks are dropped anywhere in the line, so " e N d" counts as an end, while "END 1" becomes
// "END1" and does not.
static bool endsBlock(const std::string& line) {
    std::string t;
    for (char c : line)
        if (c != ' ' && c != '\t' && c != '\r') t += (char)std::toupper((unsigned char)c);
    return t == "END";
}

std::string vesselBlock(const std::string& name, const std::string& className,
                        const std::string& blockLines) {
    std::string out = name + ":" + className + "\n";
    for (const std::string& line : lines(blockLines))
        if (!endsBlock(line)) out += line + "\n";
    return out + "END\n";
}

std::string scenarioOf(const std::string& blocks) {
    return "BEGIN_SHIPS\n" + blocks + "END_SHIPS\n";
}

void preloadClasses(const std::string& root, const std::vector<std::string>& classes,
                    bool messages) {
    host::World world(quickWorld(root, messages));
    int n = 0;
    // The running number keeps the names distinct, even if a class is listed twice.
    for (const std::string& c : classes)
        world.createVessel("Preload" + std::to_string(n++), c);
}

void checkRoundTrip(host::World& loaded, const std::string& saved) {
    static const bool enabled = std::getenv("FUZZ_ROUNDTRIP") != nullptr;
    if (!enabled || !loaded.warnings().empty() || !loaded.events().ofType("create_failed").empty())
        return;
    host::World again(loaded.options());
    host::loadScenarioText(again, saved, "saved.scn");
    const std::string second = host::scenarioText(again);
    // The comparison is between two saves, not with the fuzz input, so differences in spelling
    // that the first save evens out do not count.
    if (second == saved) return;
    std::fprintf(stderr, "save -> load -> save differs\n--- first\n%s--- second\n%s", saved.c_str(),
                 second.c_str());
    std::abort();
}

const std::string& scratchRoot() {
    static const std::string root = [] {
        std::string base = fs::temp_directory_path().string() + "/hostfuzz-XXXXXX";
        // mkdtemp writes the real folder name over the X's in base, so the paths below must be
        // built after it.
        if (!mkdtemp(base.data())) std::abort();
        fs::create_directory_symlink(simRoot() + "/Modules", base + "/Modules");
        // Left behind on exit would litter the temporary folder.
        static const std::string removeAtExit = base;
        // atexit takes a plain function without captures, so the path is kept in a static. That
        // static is built before the handler is registered and therefore still exists when it
        // runs.
        std::atexit([] {
            std::error_code ec;
            // remove_all deletes the Modules link itself without following it, and the error code
            // keeps a failure from throwing during exit.
            fs::remove_all(removeAtExit, ec);
        });
        // As the world normalises its root, so that class paths match.
        return fs::absolute(base).lexically_normal().string();
    }();
    return root;
}

host::WorldOptions scratchWorld(const std::string& className, const std::string& text) {
    host::WorldOptions o = quickWorld(scratchRoot());
    // A new cache for each call keeps the class text of an earlier input out of this world.
    o.classFiles = std::make_shared<host::ClassFileCache>();
    if (!o.classFiles->add(o.root, className, text)) std::abort();
    return o;
}

} // namespace fuzz
