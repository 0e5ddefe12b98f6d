#include "host/world/world.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "host/api/platform.h"

namespace host {

static World* currentWorld = nullptr;

World::World(WorldOptions options) : options_(std::move(options)) {
    std::error_code ec;
    auto abs = std::filesystem::absolute(options_.root, ec);
    if (!ec) options_.root = abs.lexically_normal().string();
    while (options_.root.size() > 1 && options_.root.back() == '/')
        options_.root.pop_back();
    setMjd(options_.mjd);
    previous_ = currentWorld;
    currentWorld = this;
    loadBases();
    // The sound service is loaded at start so that modules find it loaded.
    if (options_.sound) loadHostLibrary(*this, "Modules\\OrbiterSound");
}

World::~World() {
    // Vessels go in reverse list order; each module's ovcExit runs while the
    // world is still current.
    currentWorld = this;
    for (closeGaps(); !vessels_.empty(); closeGaps())
        destroyVessel(vessels_.back().get());
    currentWorld = previous_;
}

World* World::current() {
    return currentWorld;
}

std::string World::rootPath(const std::string& relative) const {
    std::string rel = relative;
    std::replace(rel.begin(), rel.end(), '\\', '/');
    if (!rel.empty() && rel[0] == '/') return rel;
    return options_.root + "/" + rel;
}

void World::setTimeAccel(double warp) {
    if (std::isfinite(warp) && warp > 0)
        timeAccel_ = std::clamp(warp, kMinTimeAccel, kMaxTimeAccel);
}

bool World::setFocus(Vessel* v) {
    if (!v || !v->enableFocus || v->pendingDelete) return false;
    if (v == focus_) return true;
    Vessel* old = focus_;
    focus_ = v;
    logEvent("focus", {EventField::str("name", v->name)});
    if (old)
        if (auto* o = old->iface2()) o->clbkFocusChanged(false, toHandle(v), toHandle(old));
    if (auto* n = v->iface2())
        n->clbkFocusChanged(true, toHandle(v), old ? toHandle(old) : nullptr);
    return true;
}

// Appends text with every byte outside printable ASCII quoted as \xNN, so
// a binary file's garbage never reaches the terminal raw. Runs of plain
// bytes are copied at once: a fuzzed scenario can warn on every line.
static void appendPrintable(std::string& out, const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    size_t plain = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f) continue;
        out.append(text, plain, i - plain);
        const char quoted[4] = {'\\', 'x', kHex[c >> 4], kHex[c & 0xf]};
        out.append(quoted, sizeof quoted);
        plain = i + 1;
    }
    out.append(text, plain, std::string::npos);
}

void World::warn(const std::string& where, const std::string& what) {
    static const char kSeparator[] = ": warning: ";
    std::string line;
    line.reserve(where.size() + sizeof kSeparator + what.size());
    appendPrintable(line, where);
    line += kSeparator;
    appendPrintable(line, what);
    if (options_.echoWarnings) std::fprintf(stderr, "%s\n", line.c_str());
    warnings_.push_back(std::move(line));
}

void World::error(const std::string& where, const std::string& what) {
    std::string line;
    if (!where.empty()) {
        appendPrintable(line, where);
        line += ": ";
    }
    line += "error: ";
    appendPrintable(line, what);
    std::fprintf(stderr, "%s\n", line.c_str());
    errors_.push_back(std::move(line));
}

void World::checkDebugLine() {
    debug_[sizeof debug_ - 1] = 0;
    if (lastDebug_ == debug_) return;
    lastDebug_ = debug_;
    logEvent("debug", {EventField::str("text", lastDebug_)});
}

} // namespace host
