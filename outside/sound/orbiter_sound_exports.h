// The entry points of the sound service library (Modules/OrbiterSound.so) as
// its clients resolve them by name, one function type per entry point.
// Identities are 0..59, waves 1..60, options 1..17; every call returns 0 when
// it is refused.
#pragma once

#include "OrbiterAPI.h"

// "GetVesselSoundID3": identity of a vessel with the service (0..59), -1 when none is free.
typedef int (*GetVesselSoundID3Fn)(OBJHANDLE hVessel);
// "LoadVesselWaveOBSound3": loads a file into the vessel's wave slot.
typedef int (*LoadVesselWaveOBSound3Fn)(int id, int wave, const char* fileName, int type);
// "PlayVesselWaveOBSound3": plays a loaded wave once (loop 0) or looped,
// volume 0..255, frequency 0 = the file's own.
typedef int (*PlayVesselWaveOBSound3Fn)(int id, int wave, int loop, int volume, int frequency);
// "PlayVesselExclusiveWaveOBSound3": the same after stopping the vessel's other waves.
typedef int (*PlayVesselExclusiveWaveOBSound3Fn)(int id, int wave, int loop, int volume,
                                                 int frequency);
// "StopVesselWave3": stops a wave.
typedef int (*StopVesselWave3Fn)(int id, int wave);
// "IsPlayingVesselWave3": 1 while a looped wave plays (a wave played once
// counts as finished at once).
typedef int (*IsPlayingVesselWave3Fn)(int id, int wave);
// "IsPlayingRadioVesselWave": the service plays no radio, always 0.
typedef int (*IsPlayingRadioVesselWaveFn)(int id, int wave);
// "SoundOption3": switches an option on (1) or off (0).
typedef int (*SoundOption3Fn)(int id, int option, int on);
// "SetFrequency": sets the frequency of a loaded wave (Hz, 0 = the file's own).
typedef int (*SetFrequencyFn)(int id, int wave, int frequency);
// "ReplaceStockOBSound3": replaces one of the stock sounds by a file.
typedef int (*ReplaceStockOBSound3Fn)(int id, const char* fileName, int stockSound);
