// Binding to the sound service. The service is looked up among the libraries
// already loaded, and each entry point is resolved at the call, so a vessel
// never holds on to a library that may have gone.
#include "orbiter_sound.h"

#include "library_export.h"
#include "outside/sound/orbiter_sound_exports.h"

namespace {

const char* const SOUND_LIBRARY = "OrbiterSound.dll";

// Connecting needs all ten names, although the code below calls only six of them: a service
// without SetFrequency still yields -1. GetProcAddress compares letter case too, so each spelling
// must match the export exactly.
const char* const ENTRY_POINTS[] = {
    "LoadVesselWaveOBSound3", "PlayVesselWaveOBSound3", "PlayVesselExclusiveWaveOBSound3",
    "StopVesselWave3",        "IsPlayingVesselWave3",   "IsPlayingRadioVesselWave",
    "SoundOption3",           "SetFrequency",           "GetVesselSoundID3",
    "ReplaceStockOBSound3",
};

// Both ends are included, so 0 and 59 pass, while the -1 of a failed connection does not.
bool IdentityInRange(int id) {
    return id >= 0 && id <= 59;
}
// Waves count from 1: slot 0 is refused and slot 60 accepted.
bool WaveInRange(int wave) {
    return wave >= 1 && wave <= 60;
}
bool OptionInRange(int option) {
    return option >= 1 && option <= 17;
}

// The entry point of the loaded service, or null.
template <typename Fn> Fn Resolve(const char* entry) {
    // GetModuleHandleA adds no reference to the library, so the handle is used within this call
    // and not stored.
    HMODULE service = GetModuleHandleA(SOUND_LIBRARY);
    if (!service) return nullptr;
    return ResolveExport<Fn>(service, entry);
}

} // namespace

int ConnectToOrbiterSoundDLL3(OBJHANDLE hVessel) {
    HMODULE service = GetModuleHandleA(SOUND_LIBRARY);
    if (!service) return -1;
    // The whole table is checked before an identity is requested, so a service with a gap in its
    // exports never hands one out.
    for (const char* entry : ENTRY_POINTS)
        if (!GetProcAddress(service, entry)) return -1;
    // The loop has just found this name in the same module, hence no null test before the call.
    auto getId = ResolveExport<GetVesselSoundID3Fn>(service, "GetVesselSoundID3");
    return getId(hVessel);
}

int RequestLoadVesselWave3(int soundId, int wave, const char* fileName, int type) {
    if (!IdentityInRange(soundId) || !WaveInRange(wave)) return 0;
    auto fn = Resolve<LoadVesselWaveOBSound3Fn>("LoadVesselWaveOBSound3");
    return fn ? fn(soundId, wave, fileName, type) : 0;
}

int PlayVesselWave3(int soundId, int wave, int loop, int volume, int frequency) {
    if (!IdentityInRange(soundId) || !WaveInRange(wave)) return 0;
    auto fn = Resolve<PlayVesselWaveOBSound3Fn>("PlayVesselWaveOBSound3");
    return fn ? fn(soundId, wave, loop, volume, frequency) : 0;
}

int StopVesselWave3(int soundId, int wave) {
    if (!IdentityInRange(soundId) || !WaveInRange(wave)) return 0;
    auto fn = Resolve<StopVesselWave3Fn>("StopVesselWave3");
    return fn ? fn(soundId, wave) : 0;
}

int ReplaceStockSound3(int soundId, const char* fileName, int stockSound) {
    // The null test has to come before the first character is read.
    if (!IdentityInRange(soundId) || !fileName || !fileName[0]) return 0;
    auto fn = Resolve<ReplaceStockOBSound3Fn>("ReplaceStockOBSound3");
    return fn ? fn(soundId, fileName, stockSound) : 0;
}

int SoundOptionOnOff3(int soundId, int option, bool on) {
    if (!IdentityInRange(soundId) || !OptionInRange(option)) return 0;
    auto fn = Resolve<SoundOption3Fn>("SoundOption3");
    return fn ? fn(soundId, option, on ? 1 : 0) : 0;
}
