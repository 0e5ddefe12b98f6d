// The thin platform layer that module code uses where the simulator's modules
// call the operating system: dynamic libraries and device-context drawing,
// with the Windows names and signatures. Library names are given as the
// simulator's modules give them ("Modules\\hailpost", "OrbiterSound.dll"); the
// layer maps the separators and the library suffix to this platform's.
#pragma once

#include "OrbiterAPI.h"

// On Windows these are the system's own, declared by <windows.h>.
#ifndef _WIN32

typedef struct HostLibraryTag* HMODULE;
typedef HMODULE HINSTANCE;
typedef void (*FARPROC)();
typedef struct HostDCTag* HDC;

// Loads a library by path relative to the simulator root; null on failure.
OAPIFUNC HMODULE LoadLibraryA(const char* name);
// Finds a library already loaded in the process, without loading it; null if absent.
OAPIFUNC HMODULE GetModuleHandleA(const char* name);
// Resolves an export by name; null if missing.
OAPIFUNC FARPROC GetProcAddress(HMODULE module, const char* name);
// Releases a library loaded with LoadLibraryA.
OAPIFUNC bool FreeLibrary(HMODULE module);

// Device-context drawing, recorded onto the host's drawing surface.
OAPIFUNC bool TextOutA(HDC hdc, int x, int y, const char* text, int length);
OAPIFUNC bool Rectangle(HDC hdc, int left, int top, int right, int bottom);

#endif
