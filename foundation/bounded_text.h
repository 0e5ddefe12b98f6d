// Bounded text copy used throughout the foundation: copies at most size - 1
// characters and always terminates; a null source gives an empty text.
#pragma once

#include <cstddef>
#include <cstring>

inline void CopyBounded(char* out, size_t size, const char* in) {
    if (!out || size == 0) return;
    size_t n = 0;
    if (in)
        while (n < size - 1 && in[n] != '\0')
            ++n;
    if (n > 0) std::memcpy(out, in, n);
    out[n] = '\0';
}
