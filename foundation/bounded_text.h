// Bounded text copy used throughout the foundation: copies at most size - 1
// characters and always terminates; a null source gives an empty text.
#pragma once

#include <cstddef>
#include <cstring>

inline void CopyBounded(char* out, size_t size, const char* in) {
    if (!out || size == 0) return;
    size_t n = in ? strnlen(in, size - 1) : 0;
    std::memcpy(out, in ? in : "", n);
    out[n] = '\0';
}
