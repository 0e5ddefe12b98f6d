// A body that leaves its carrier becomes a vessel of its own under a name
// that no other vessel holds: the derived name, or that name with a number
// added when it is taken. A name already in use never stands for the new
// body, so the carrier neither loses the body nor acts on a stranger.
#pragma once

#include "Orbitersdk.h"

// Size of the buffer a vessel name is composed in, terminator included.
const int VESSEL_NAME_SIZE = 256;
// Numbers tried after the derived name itself: "-2" up to this.
const int MAX_NAME_NUMBER = 999;

// Writes base, suffix and, for a number above 1, "-" and the number into
// name (VESSEL_NAME_SIZE bytes, always terminated). A base too long for the
// rest of the buffer is cut; suffix and number stay whole.
void ComposeSeparatedName(const char* base, const char* suffix, int number, char* name);

// Creates a vessel of the class from the state record under base + suffix,
// or, when a vessel holds that name, under the first free numbered name.
// Returns the new vessel, or null when every name was taken or the host
// refused the vessel; then nothing was created. name (VESSEL_NAME_SIZE bytes)
// receives the name used, or the last one tried.
OBJHANDLE CreateUnderFreeName(const char* base, const char* suffix, const char* className,
                              const VESSELSTATUS& status, char* name);
