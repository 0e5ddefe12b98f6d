// The sound service: a silent stand-in for the sound add-on. It keeps each
// vessel's identity, loaded waves and options, and reports every request it
// accepts to the host's event log as a "sound" event
// {vessel, op, wave, file, value}:
//   load     wave, file, value = type
//   play     wave, value = volume (exclusive play as well)
//   stop     wave
//   replace  wave = stock sound number, file
//   option   wave = option number, value = 1 on / 0 off
// Queries (is playing, identity) and frequency changes are not reported.
#include <cstring>
#include <type_traits>

#include "host/api/host_services.h"
#include "outside/sound/orbiter_sound_exports.h"

namespace {

const int MAX_IDS = 60;
const int MAX_WAVES = 60;
const int MAX_OPTIONS = 17;
const int FILE_SIZE = 256;

struct Wave {
    bool loaded;
    bool looping;
    int type;
    int frequency;
    char file[FILE_SIZE];
};

struct Identity {
    bool used;
    OBJHANDLE handle;
    uint64_t serial; // 0 until the vessel's interface is known
    Wave waves[MAX_WAVES];
    bool options[MAX_OPTIONS];
};

Identity identities[MAX_IDS];

uint64_t SerialOf(OBJHANDLE h) {
    if (!oapiIsVessel(h)) return 0;
    VESSEL* v = oapiGetVesselInterface(h);
    return v ? hostVesselSerial(v) : 0;
}

// An identity whose vessel is gone (or whose address now belongs to another
// vessel) is freed.
bool StillLive(Identity& e) {
    if (!e.used) return false;
    if (!oapiIsVessel(e.handle)) {
        e.used = false;
        return false;
    }
    uint64_t now = SerialOf(e.handle);
    if (e.serial == 0) e.serial = now;
    if (now != 0 && now != e.serial) {
        e.used = false;
        return false;
    }
    return true;
}

// The identity for an accepted call: in range and held by a live vessel.
Identity* Lookup(int id) {
    if (id < 0 || id >= MAX_IDS) return nullptr;
    Identity& e = identities[id];
    return StillLive(e) ? &e : nullptr;
}

bool WaveInRange(int wave) {
    return wave >= 1 && wave <= MAX_WAVES;
}

void CopyFile(char* out, const char* in) {
    size_t n = strnlen(in, FILE_SIZE - 1);
    std::memcpy(out, in, n);
    out[n] = '\0';
}

// Logs a sound event; wave < 0, file null or !hasValue leave those fields out.
void Report(const Identity& e, const char* op, int wave, const char* file, bool hasValue,
            int value) {
    char name[256];
    name[0] = '\0';
    oapiGetObjectName(e.handle, name, sizeof(name));
    HostEventField fields[5];
    int n = 0;
    fields[n++] = {"vessel", name, 0.0, false};
    fields[n++] = {"op", op, 0.0, false};
    if (wave >= 0) fields[n++] = {"wave", nullptr, static_cast<double>(wave), true};
    if (file) fields[n++] = {"file", file, 0.0, false};
    if (hasValue) fields[n++] = {"value", nullptr, static_cast<double>(value), true};
    hostLogEvent("sound", fields, n);
}

int Play(int id, int wave, int loop, int volume, bool exclusive) {
    Identity* e = Lookup(id);
    if (!e || !WaveInRange(wave) || !e->waves[wave - 1].loaded) return 0;
    if (volume < 0) volume = 0;
    if (volume > 255) volume = 255;
    if (exclusive)
        for (Wave& w : e->waves)
            w.looping = false;
    e->waves[wave - 1].looping = loop != 0;
    Report(*e, "play", wave, nullptr, true, volume);
    return 1;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int GetVesselSoundID3(OBJHANDLE hVessel) {
    if (!hVessel || !oapiIsVessel(hVessel)) return -1;
    for (int i = 0; i < MAX_IDS; ++i)
        if (StillLive(identities[i]) && identities[i].handle == hVessel) return i;
    for (int i = 0; i < MAX_IDS; ++i) {
        Identity& e = identities[i];
        if (e.used) continue;
        std::memset(static_cast<void*>(&e), 0, sizeof(e));
        e.used = true;
        e.handle = hVessel;
        e.serial = SerialOf(hVessel);
        return i;
    }
    return -1;
}

__attribute__((visibility("default"))) int LoadVesselWaveOBSound3(int id, int wave,
                                                                  const char* fileName, int type) {
    Identity* e = Lookup(id);
    if (!e || !WaveInRange(wave) || !fileName) return 0;
    Wave& w = e->waves[wave - 1];
    w.loaded = true;
    w.looping = false;
    w.type = type;
    w.frequency = 0;
    CopyFile(w.file, fileName);
    Report(*e, "load", wave, w.file, true, type);
    return 1;
}

__attribute__((visibility("default"))) int PlayVesselWaveOBSound3(int id, int wave, int loop,
                                                                  int volume, int frequency) {
    (void)frequency;
    return Play(id, wave, loop, volume, false);
}

__attribute__((visibility("default"))) int
PlayVesselExclusiveWaveOBSound3(int id, int wave, int loop, int volume, int frequency) {
    (void)frequency;
    return Play(id, wave, loop, volume, true);
}

__attribute__((visibility("default"))) int StopVesselWave3(int id, int wave) {
    Identity* e = Lookup(id);
    if (!e || !WaveInRange(wave) || !e->waves[wave - 1].loaded) return 0;
    e->waves[wave - 1].looping = false;
    Report(*e, "stop", wave, nullptr, false, 0);
    return 1;
}

__attribute__((visibility("default"))) int IsPlayingVesselWave3(int id, int wave) {
    Identity* e = Lookup(id);
    if (!e || !WaveInRange(wave)) return 0;
    return e->waves[wave - 1].looping ? 1 : 0;
}

__attribute__((visibility("default"))) int IsPlayingRadioVesselWave(int id, int wave) {
    (void)id;
    (void)wave;
    return 0;
}

__attribute__((visibility("default"))) int SoundOption3(int id, int option, int on) {
    Identity* e = Lookup(id);
    if (!e || option < 1 || option > MAX_OPTIONS) return 0;
    e->options[option - 1] = on != 0;
    Report(*e, "option", option, nullptr, true, on != 0 ? 1 : 0);
    return 1;
}

__attribute__((visibility("default"))) int SetFrequency(int id, int wave, int frequency) {
    Identity* e = Lookup(id);
    if (!e || !WaveInRange(wave) || !e->waves[wave - 1].loaded) return 0;
    e->waves[wave - 1].frequency = frequency;
    return 1;
}

__attribute__((visibility("default"))) int ReplaceStockOBSound3(int id, const char* fileName,
                                                                int stockSound) {
    Identity* e = Lookup(id);
    if (!e || !fileName) return 0;
    char file[FILE_SIZE];
    CopyFile(file, fileName);
    Report(*e, "replace", stockSound, file, false, 0);
    return 1;
}

} // extern "C"

// The exports keep the types their clients resolve them with.
static_assert(std::is_same_v<decltype(&GetVesselSoundID3), GetVesselSoundID3Fn>);
static_assert(std::is_same_v<decltype(&LoadVesselWaveOBSound3), LoadVesselWaveOBSound3Fn>);
static_assert(std::is_same_v<decltype(&PlayVesselWaveOBSound3), PlayVesselWaveOBSound3Fn>);
static_assert(
    std::is_same_v<decltype(&PlayVesselExclusiveWaveOBSound3), PlayVesselExclusiveWaveOBSound3Fn>);
static_assert(std::is_same_v<decltype(&StopVesselWave3), StopVesselWave3Fn>);
static_assert(std::is_same_v<decltype(&IsPlayingVesselWave3), IsPlayingVesselWave3Fn>);
static_assert(std::is_same_v<decltype(&IsPlayingRadioVesselWave), IsPlayingRadioVesselWaveFn>);
static_assert(std::is_same_v<decltype(&SoundOption3), SoundOption3Fn>);
static_assert(std::is_same_v<decltype(&SetFrequency), SetFrequencyFn>);
static_assert(std::is_same_v<decltype(&ReplaceStockOBSound3), ReplaceStockOBSound3Fn>);
