// Resolving an export of a loaded library as a typed function pointer.
#pragma once

#include "Orbitersdk.h"

// The export `name` of `library` as a Fn; null if the library lacks it.
// GetProcAddress hands back a generic function pointer; going through
// void (*)() converts it to the export's own type without a compiler warning.
template <typename Fn> Fn ResolveExport(HMODULE library, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}
