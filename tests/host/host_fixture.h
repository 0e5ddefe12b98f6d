// A world on the host test root (class files, probe module), without the
// outside libraries unless a test asks for them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/world/world.h"

class HostTest : public ::testing::Test {
  protected:
    void SetUp() override { makeWorld(); }

    void makeWorld(const std::string& root = HOST_TEST_ROOT, bool sound = false,
                   bool messages = false) {
        world.reset();
        host::WorldOptions o;
        o.root = root;
        o.sound = sound;
        o.messages = messages;
        world = std::make_unique<host::World>(o);
    }

    // A vessel in free flight at a given position (m), or null.
    host::Vessel* create(const std::string& name, const std::string& cls,
                         VECTOR3 rpos = _V(7.0e6, 0, 0)) {
        VESSELSTATUS vs{};
        vs.rpos = rpos;
        vs.rvel = _V(0, 7500, 0);
        vs.fuel = 1.0;
        return world->createVessel(name, cls, &vs, 1);
    }

    // Event lines of a type that contain every given piece of text.
    std::vector<std::string> events(const std::string& type,
                                    const std::vector<std::string>& pieces = {}) const {
        std::vector<std::string> out;
        for (const auto& l : world->events().ofType(type)) {
            bool all = true;
            for (const auto& p : pieces)
                all = all && l.find(p) != std::string::npos;
            if (all) out.push_back(l);
        }
        return out;
    }

    // Probe reports of one vessel and kind.
    std::vector<std::string> probe(const std::string& vessel, const std::string& what) const {
        return events("probe", {"\"vessel\":\"" + vessel + "\"", "\"what\":\"" + what + "\""});
    }

    // Position of the first event line containing text, or -1.
    int indexOf(const std::string& text) const {
        const auto& lines = world->events().lines();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return (int)i;
        return -1;
    }

    std::unique_ptr<host::World> world;
};
