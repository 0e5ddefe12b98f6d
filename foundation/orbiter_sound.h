// Binding to the OrbiterSound service ("OrbiterSound.dll"), which the host
// has already loaded into the process; vessel modules never load it.
//
// A vessel connects once and keeps the result as its soundId:
//     soundId = ConnectToOrbiterSoundDLL3(GetHandle());
// Every operation below is refused with result 0, and the service is not
// called, when the service is not loaded or lacks the entry point, or when an
// argument is out of range: identity 0..59, wave 1..60, option 1..17, file
// name present. So with soundId -1 every request is silently refused.
// Otherwise the operation returns the service's result (non-zero when done).
//
// File names are passed as written, e.g. "Sound\\Quorvel\\gear.wav".
#pragma once

#include "Orbitersdk.h"

// Loop flag of PlayVesselWave3.
const int NOLOOP = 0;
const int LOOP = 1;

// Wave type that every wave of this system is loaded with.
const int VESSEL_WAVE_TYPE = 4;

// Stock sound that a crew member replaces, and the option switched with it.
const int SOUND_STOCK_AMBIANCE = 14;
const int SOUND_OPTION_AMBIANCE = 14;

// Finds the service and all ten of its entry points; returns the vessel's
// identity with it (0..59), or -1 when the service or an entry point is missing.
int ConnectToOrbiterSoundDLL3(OBJHANDLE hVessel);

// Loads a sound file into the vessel's wave slot ("LoadVesselWaveOBSound3").
int RequestLoadVesselWave3(int soundId, int wave, const char* fileName, int type);

// Plays a loaded wave once (NOLOOP) or looped; volume 0..255, frequency 0 for
// the file's own ("PlayVesselWaveOBSound3").
int PlayVesselWave3(int soundId, int wave, int loop = NOLOOP, int volume = 255, int frequency = 0);

// Stops a wave ("StopVesselWave3").
int StopVesselWave3(int soundId, int wave);

// Replaces one of the service's stock sounds by a file ("ReplaceStockOBSound3");
// refused when no file name is given (null or empty).
int ReplaceStockSound3(int soundId, const char* fileName, int stockSound);

// Switches a service option on (true) or off ("SoundOption3").
int SoundOptionOnOff3(int soundId, int option, bool on);
