// The world: the planet, the ordered vessel list, focus, time, keys, the
// debug line, outside libraries and the event log. The oapi functions act on
// the current world (the most recently constructed one still alive).
#pragma once

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/report/event_log.h"
#include "host/scenario/class_file.h"
#include "host/world/keyboard.h"
#include "host/world/landing_target.h"
#include "host/world/mesh_store.h"
#include "host/world/object.h"
#include "host/physics/planet.h"
#include "host/world/vessel.h"

namespace host {

struct HostLibrary;
struct LoadState;

// The time acceleration the host runs with; requests outside are clamped.
constexpr double kMinTimeAccel = 0.1;
constexpr double kMaxTimeAccel = 100000.0;
// Times closer than this count as the same time (s).
constexpr double kSameTime = 1e-6;

struct WorldOptions {
    std::string root = "."; // simulator root: Config/, Modules/, Meshes/, Scenarios/
    double dt = 0.02;       // base frame length, s
    bool sound = true;      // load the sound service at start
    bool messages = true;   // allow loading the message module
    double mjd = 51544.5;   // start date unless a scenario sets one
    // Print each warning on stderr as it comes; warnings() keeps them either way.
    bool echoWarnings = true;
    // Class files shared by worlds of a root whose class files do not change
    // (fuzzing, benchmarks); without one each world reads its own once.
    std::shared_ptr<ClassFileCache> classFiles;
};

class World {
  public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the API calls act on; null when there is none.
    static World* current();

    const WorldOptions& options() const { return options_; }
    // Absolute path of a root-relative file name ('\' and '/' both separate).
    std::string rootPath(const std::string& relative) const;
    Planet& planet() { return planet_; }
    EventLog& events() { return events_; }
    Keyboard& keyboard() { return keyboard_; }

    // ---- surface bases (bases.cpp), read from Config/Earth/Base/ at start in
    // file-name order
    const std::vector<std::unique_ptr<Base>>& bases() const { return bases_; }
    Base* findBase(OBJHANDLE h) const; // null unless h is one of the bases
    Base* findBase(const std::string& name) const;

    // ---- vessels (vessel_list.cpp, vessel_factory.cpp, deletion.cpp)
    const std::vector<std::unique_ptr<Vessel>>& vessels() const {
        closeGaps();
        return vessels_;
    }
    size_t vesselCount() const {
        closeGaps();
        return vessels_.size();
    }
    Vessel* vesselAt(size_t index) const;
    Vessel* findVessel(OBJHANDLE h) const; // null unless h is a live vessel
    Vessel* findVessel(const std::string& name) const;
    // Creates a vessel of a class; null (and a create_failed event) on failure.
    // status: VESSELSTATUS (version 1) or VESSELSTATUS2 per statusVersion; may be null.
    Vessel* createVessel(const std::string& name, const std::string& className,
                         const void* status = nullptr, int statusVersion = 1);
    // Marks a vessel for deletion at the end of the frame (or the next flushDeletions).
    bool requestDelete(Vessel* v, OBJHANDLE focusAlternative = nullptr);
    void flushDeletions();
    Vessel* focus() const { return focus_; }
    bool setFocus(Vessel* v); // false when v refuses the focus

    // ---- time (frame.cpp)
    double simTime() const { return simTime_; }
    double simStep() const { return simStep_; }
    // The date is the start date plus the simulation time, computed each frame
    // rather than summed, so it never drifts from the simulation time.
    double mjd() const { return mjd_; }
    // Sets the date at the current simulation time (a scenario sets it at 0).
    void setMjd(double mjd) {
        startMjd_ = mjd - simTime_ / 86400.0;
        mjd_ = mjd;
        planet_.setDate(startMjd_, simTime_);
    }
    double startMjd() const { return startMjd_; }
    double timeAccel() const { return timeAccel_; }
    void setTimeAccel(double warp); // clamped to kMinTimeAccel..kMaxTimeAccel
    double baseDt() const { return options_.dt; }
    long frameCount() const { return frames_; }
    double runTime() const { return frames_ * options_.dt; } // unwarped
    // One frame of length baseDt * timeAccel.
    void step() { stepUntil(std::numeric_limits<double>::infinity()); }
    // One frame that ends at endTime instead of passing it: its length is
    // frameLength(endTime), and a frame that reaches endTime sets the
    // simulation time to endTime exactly. An endTime not after the current
    // time leaves the frame whole.
    void stepUntil(double endTime);
    // The length of the next frame towards endTime: baseDt * timeAccel, or
    // the time left to endTime when that is shorter by more than kSameTime.
    double frameLength(double endTime) const;

    // ---- keys (keys.cpp)
    void keyDown(int code); // held + buffered event to the focus vessel
    void keyUp(int code);
    bool acceptDelayedKey(char key, double delay);

    // ---- pilot (pilot_keys.cpp)
    // The focus vessel's joystick, each axis -1..1: + pitch up, + yaw right,
    // + bank right. Held until changed; adds to the keys' rotation inputs.
    void setStick(double pitch, double yaw, double bank);

    // ---- head-up display (hud_mode.cpp)
    int hudMode() const { return hudMode_; }
    // HUD_NONE, HUD_ORBIT, HUD_SURFACE or HUD_DOCKING; false for another
    // value. The focus vessel's clbkHUDMode hears of each change.
    bool setHudMode(int mode);
    // H: surface, orbit, docking, surface...; Ctrl+H: off, and on again in
    // the mode it had.
    void cycleHudMode();
    void switchHud();
    // The mode a newly loaded scenario starts in: surface mode for a focus
    // vessel on the ground or below 200 km, orbit mode above.
    void chooseHudMode();
    // The HUD's target by name: a vessel for docking mode, a base for the
    // surface mode's bearing marker; empty for none.
    void setHudTarget(const std::string& name) { hudTarget_ = name; }
    const std::string& hudTarget() const { return hudTarget_; }

    // ---- the runway a landing is flown to (landing_target.h); none when invalid
    const LandingTarget& landingTarget() const { return landingTarget_; }
    void setLandingTarget(const LandingTarget& t) { landingTarget_ = t; }

    // ---- debug line
    char* debugBuffer() { return debug_; }
    void checkDebugLine(); // logs a debug event when the line changed

    // ---- class files and meshes loaded for this world's vessels
    ClassFileCache& classFiles() {
        return options_.classFiles ? *options_.classFiles : classFiles_;
    }
    // oapiLoadMesh templates; they end with the world.
    std::vector<std::unique_ptr<MeshTemplate>>& ownMeshes() { return ownMeshes_; }

    // ---- outside libraries (platform.cpp)
    std::vector<std::unique_ptr<HostLibrary>>& libraries() { return libraries_; }

    // ---- scenario loading context and warnings
    LoadState* activeLoad = nullptr; // the block being read, if any
    bool hostParsing = false;        // the default clbkLoadStateEx is reading
    // Prints "where: warning: what" on standard error and keeps it.
    void warn(const std::string& where, const std::string& what);
    const std::vector<std::string>& warnings() const { return warnings_; }
    // An input that exists but cannot be read (a class file): "where: error:
    // what" ("error: what" without where) on standard error, kept. A run
    // whose world has errors fails.
    void error(const std::string& where, const std::string& what);
    const std::vector<std::string>& errors() const { return errors_; }

    // ---- event helpers
    void logEvent(const std::string& type, const std::vector<EventField>& fields) {
        events_.add(std::round(simTime_ * 1e6) / 1e6, type, fields);
    }

    // Constructs a vessel up to clbkSetClassCaps (no state, no event on success).
    // On failure *reason (if given) says why.
    Vessel* buildVessel(const std::string& name, const std::string& className,
                        std::string* reason = nullptr);

  private:
    // Frame step 1: every listed vessel takes part in the frame and last
    // frame's overrides end; then the focus vessel's direct keys (its module
    // first) and the stick make this frame's pilot input.
    void beginPilotFrame();
    void destroyVessel(Vessel* v);
    void loadBases();
    // The list and the name index change together (vessel_list.cpp).
    void listVessel(std::unique_ptr<Vessel> v);
    void unlistVessel(Vessel* v);
    // Removes the gaps removal leaves, keeping the order, before the list is
    // read: one pass for any number of removals since the last read.
    void closeGaps() const;
    void moveFocusFrom(Vessel* gone, OBJHANDLE alternative);

    WorldOptions options_;
    Planet planet_;
    std::vector<std::unique_ptr<Base>> bases_;
    EventLog events_;
    Keyboard keyboard_;
    // A removed vessel leaves a null gap until the list is next read, so
    // removing one costs no move of the others (vessel_list.cpp).
    mutable std::vector<std::unique_ptr<Vessel>> vessels_;
    mutable size_t firstGap_ = 0, gaps_ = 0;
    uint64_t listed_ = 0; // vessels listed so far
    // Vessels by name, each name's vessels in list order (a vessel waiting for
    // deletion may share its name with a new one).
    std::unordered_map<std::string, std::vector<Vessel*>> names_;
    Vessel* focus_ = nullptr;
    double simTime_ = 0.0, simStep_ = 0.0, mjd_ = 51544.5, startMjd_ = 51544.5, timeAccel_ = 1.0;
    long frames_ = 0;
    // Simulation time = segmentStart_ + segmentFrames_ * step since the last change of step.
    double segmentStart_ = 0.0, segmentDt_ = 0.0;
    long segmentFrames_ = 0;
    double stick_[3] = {0, 0, 0};
    int hudMode_ = HUD_SURFACE, hudModeWhenOn_ = HUD_SURFACE;
    std::string hudTarget_;
    LandingTarget landingTarget_;
    std::map<int, double> delayedKeys_; // key -> run time until which it is held back
    char debug_[256] = {};
    std::string lastDebug_;
    // Vessels waiting for flushDeletions, a heap by list order.
    std::vector<std::pair<uint64_t, OBJHANDLE>> deletions_;
    std::vector<std::unique_ptr<HostLibrary>> libraries_;
    ClassFileCache classFiles_;
    std::vector<std::unique_ptr<MeshTemplate>> ownMeshes_;
    std::vector<std::string> warnings_;
    std::vector<std::string> errors_;
    World* previous_ = nullptr;
};

} // namespace host
